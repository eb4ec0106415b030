#pragma once
// Colliders: the shapes objects collide and are queried with. A collider on an object with a
// Rigidbody (on it or a parent) moves with that body; otherwise it is static and follows its
// transform at each physics step.
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/physics_types.h"

namespace fp {

namespace physics_detail {
struct ColliderState;
struct ShapeBuilder;
class WorldImpl;
}  // namespace physics_detail

template <class V>
void FpReflect(V& v, PhysicMaterial& m) {
  v("dynamicFriction", m.dynamicFriction);
  v("staticFriction", m.staticFriction);
  v("bounciness", m.bounciness);
  v("frictionCombine", m.frictionCombine);
  v("bounceCombine", m.bounceCombine);
}

class Collider : public Behaviour {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "isTrigger", isTrigger_, [this](bool t) { SetIsTrigger(t); });
    v("material", material_);
    v("contactOffset", contactOffset);
  }

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& m) { material_ = m; }
  // Kept for the game's settings; contacts are generated at the collision margin of the backend.
  float contactOffset = 0.01f;

  // The rigid body this collider moves with, or null.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider (empty when it is not in the world).
  Bounds bounds() const;
  // The point of the collider nearest to `position` (the position itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;
  // A ray test against this collider only.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Implementation hooks.
  physics_detail::ColliderState& state() const { return *state_; }
  // Fills the builder with this collider's shape in its transform's space (scale applied).
  virtual void BuildShape(physics_detail::ShapeBuilder& out) const = 0;
  // Whether the collider makes a collision object of its own in the world.
  virtual bool HasShape() const { return true; }

 protected:
  // A size or centre changed: the shape is rebuilt before the next step or query.
  void MarkShapeDirty();

 private:
  bool isTrigger_ = false;
  PhysicMaterial material_;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    ReflectProperty(v, "center", center_, [this](const Vector3& c) { SetCenter(c); });
    ReflectProperty(v, "size", size_, [this](const Vector3& s) { SetSize(s); });
  }
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; MarkShapeDirty(); }
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; MarkShapeDirty(); }
  void BuildShape(physics_detail::ShapeBuilder& out) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    ReflectProperty(v, "center", center_, [this](const Vector3& c) { SetCenter(c); });
    ReflectProperty(v, "radius", radius_, [this](float r) { SetRadius(r); });
  }
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; MarkShapeDirty(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; MarkShapeDirty(); }
  void BuildShape(physics_detail::ShapeBuilder& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    ReflectProperty(v, "center", center_, [this](const Vector3& c) { SetCenter(c); });
    ReflectProperty(v, "radius", radius_, [this](float r) { SetRadius(r); });
    ReflectProperty(v, "height", height_, [this](float h) { SetHeight(h); });
    ReflectProperty(v, "direction", direction_, [this](int d) { SetDirection(d); });
  }
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; MarkShapeDirty(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; MarkShapeDirty(); }
  // Total height, caps included.
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; MarkShapeDirty(); }
  // Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
  int direction() const { return direction_; }
  void SetDirection(int d) { direction_ = d; MarkShapeDirty(); }
  void BuildShape(physics_detail::ShapeBuilder& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A triangle mesh: static (concave) or convex (its hull; required on a moving rigid body).
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    ReflectProperty(v, "vertices", vertices_, [this](const std::vector<Vector3>& x) { SetMesh(x, triangles_); });
    ReflectProperty(v, "triangles", triangles_, [this](const std::vector<int>& x) { SetMesh(vertices_, x); });
    ReflectProperty(v, "convex", convex_, [this](bool c) { SetConvex(c); });
  }
  // Vertices in the object's space and three indices per triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  bool convex() const { return convex_; }
  void SetConvex(bool c) { convex_ = c; MarkShapeDirty(); }
  void BuildShape(physics_detail::ShapeBuilder& out) const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

// A height field over the x/z plane starting at the object's position.
class TerrainCollider : public Collider {
 public:
  TerrainCollider() = default;
  TerrainCollider(const TerrainCollider&) = default;
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("width", width_);
    v("depth", depth_);
    v("heights", heights_);
    v("size", size_);
    // Sizes and samples change together; the shape is rebuilt from whatever the visit left.
    MarkShapeDirty();
  }
  // `heights` holds width x depth samples (row by row along z, x within a row), each 0..1 of
  // size.y; the field covers size.x by size.z metres.
  void SetHeights(int width, int depth, std::vector<float> heights, const Vector3& size);
  int width() const { return width_; }
  int depth() const { return depth_; }
  // The samples as given to SetHeights (0..1 of size.y).
  const std::vector<float>& heights() const { return heights_; }
  Vector3 size() const { return size_; }
  // Height in metres above the object at a world position (0 outside the field).
  float SampleHeight(const Vector3& worldPosition) const;
  void BuildShape(physics_detail::ShapeBuilder& out) const override;

 private:
  int width_ = 0;
  int depth_ = 0;
  std::vector<float> heights_;
  Vector3 size_;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(PhysicMaterialCombine, Average, Minimum, Multiply, Maximum)

}  // namespace fp
