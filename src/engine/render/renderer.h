#pragma once
// Renderers: a mesh filter + mesh renderer pair, a skinned renderer with bones as transforms, and
// the base all drawn components share (materials, shadow flags, bounds, enabled).
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace fp {

class Camera;
namespace detail {
struct DrawList;
}

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);
  ~Renderer() override;

  // Materials are assets that code hands over; the listed fields are the renderer's settings.
  template <class V>
  void Reflect(V& v) {
    v("shadowCastingMode", shadowCastingMode);
    v("receiveShadows", receiveShadows);
    v("sortingOrder", sortingOrder);
    v("allowOcclusionWhenDynamic", allowOcclusionWhenDynamic);
  }

  // The shared material (slot 0) and all slots; shared materials may be used by many renderers.
  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) { sharedMaterials_ = std::move(m); ownsInstances_ = false; }
  // This renderer's own copy of slot 0 (made from the shared one on first use), so changing it
  // changes no other renderer.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
  std::vector<std::shared_ptr<Material>> materials();

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  int sortingOrder = 0;
  bool allowOcclusionWhenDynamic = true;

  // World-space bounds.
  virtual Bounds bounds() const;
  // Whether a camera of the last render step saw it (RenderVisibility): active and enabled, and
  // its bounds now in the view of a camera that draws its layer or, when it casts shadows (only
  // or as well), of any camera that draws something. When no camera rendered in that step
  // nothing is culled, and every active renderer is visible.
  bool isVisible() const;
  bool castsShadows() const { return shadowCastingMode != ShadowCastingMode::Off; }
  // The bounds in the space of a transform that carries them (the renderer's own, or a skinned
  // mesh's root bone), for a caller that bounds them under any pose of the transforms above;
  // false when the renderer has its bounds in world space only.
  virtual bool LocalBounds(const Transform*& anchor, Bounds& local) const;

  // Adds what this renderer draws for the camera (internal to rendering).
  virtual void CollectDraws(const Camera& camera, detail::DrawList& out);

  void OnEnable() override;
  void OnDisable() override;

  // Enabled renderers on active objects, in the order they were enabled.
  static const std::vector<Renderer*>& All();

 protected:
  // The local mesh the base CollectDraws and bounds use; null draws nothing.
  virtual const Mesh* DrawMesh() const { return nullptr; }
  void AddMeshDraws(const Mesh* mesh, const Matrix4x4& model, detail::DrawList& out);
  static Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

 private:
  std::vector<std::shared_ptr<Material>> sharedMaterials_;
  bool ownsInstances_ = false;
  bool listed_ = false;
  // Where this renderer stands in the list of enabled renderers while listed.
  size_t listIndex_ = 0;
  void Unlist();
  // Closes the holes the disabled renderers left in the list, keeping its order.
  static void CloseListHoles();
};

class MeshFilter : public Component {
 public:
  // Its one setting, the mesh, is an asset that code hands over: nothing to list.
  template <class V>
  void Reflect(V&) {}
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); ownsCopy_ = false; }
  // This filter's own copy of the mesh (made on first use from the shared one).
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> m) { SetSharedMesh(std::move(m)); }

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownsCopy_ = false;
};

class MeshRenderer : public Renderer {
 public:
  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
  }

 protected:
  const Mesh* DrawMesh() const override;

 private:
  // The object's mesh filter, looked for again only when the object's component list changed
  // (culling animators ask for the bounds of their renderers every few frames).
  mutable const MeshFilter* filter_ = nullptr;
  mutable uint64_t filterComponentsVersion_ = 0;
};

// A mesh deformed by bones: each vertex follows up to four bone transforms by its weights,
// relative to the mesh's bind poses.
class SkinnedMeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v("bones", bones);
    v("rootBone", rootBone);
    v("localBounds", localBounds);
    v("updateWhenOffscreen", updateWhenOffscreen);
  }
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;
  Bounds localBounds{{0, 0, 0}, {1, 1, 1}};
  bool updateWhenOffscreen = false;

  // Blend-shape weights (0..100) by shape index; shapes never set weigh 0.
  float GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<size_t>(index) < blendShapeWeights_.size() ? blendShapeWeights_[static_cast<size_t>(index)] : 0.0f;
  }
  void SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= blendShapeWeights_.size()) blendShapeWeights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights_[static_cast<size_t>(index)] = weight;
  }

  // The deformed mesh in this renderer's local space (vertices and normals).
  void BakeMesh(Mesh& out) const;
  Bounds bounds() const override;
  bool LocalBounds(const Transform*& anchor, Bounds& local) const override;
  void CollectDraws(const Camera& camera, detail::DrawList& out) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Mesh> baked_;
  std::vector<float> blendShapeWeights_;
};

// A new game object with a mesh filter and renderer of the primitive (default lit material).
// Colliders are added by the physics service, not here.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = "");

// Member names for documents and the editor.
FP_REFLECT_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly)

}  // namespace fp
