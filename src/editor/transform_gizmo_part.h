#pragma once
// The handles of the move, rotate and scale gizmos. While grabbed (and the left button is held in
// the scene) a handle turns the mouse movement into a change of its gizmo: the move handles and
// the follow-ground handle move it, the rings turn its accumulated rotation, the scale handles
// grow its accumulated scale. A grabbed handle shows its selection material; the handles of a
// gizmo that is not interactable show their disabled material.
// The handle kinds stay here: each is a few lines over the handle base.
#include <memory>
#include <vector>

#include "editor/selectable_gizmo_part.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

class Material;
class MeshRenderer;
class TransformGizmo;

class TransformGizmoPart : public SelectableGizmoPart {
 public:
  template <class V>
  void Reflect(V& v) {
    v("forward", forward);
    v("selectionColor", selectionColor);
    v("disabledColor", disabledColor);
  }

  // The part's axis in the gizmo's local axes.
  Vector3 forward = Vector3::forward();
  // The materials of a grabbed handle and of a handle that cannot be used; made from the colours
  // the template sets when not given.
  Color selectionColor = Color(1.0f, 0.92f, 0.016f, 1.0f);
  Color disabledColor = Color(0.5f, 0.5f, 0.5f, 0.6f);
  std::shared_ptr<Material> selectionMaterial, disabledMaterial;

  void Update() override;
  void Select() override;
  void Deselect() override;
  void OnInteractableChanged() override;

  // `forward` turned into world space by the gizmo's rotation.
  Vector3 Forward() const;
  // The tools' grid snapping: with the snap modifier held each component goes to the nearest
  // multiple of the editor's grid size (halves to even).
  static Vector3 SnapToGrid(const Vector3& v);

  // The renderers below the part and the material the first of them had before any change.
  const std::vector<Ref<MeshRenderer>>& renderers() const;
  std::shared_ptr<Material> initialMaterial() const;

 protected:
  virtual void UpdateTransform() = 0;
  TransformGizmo* transformGizmo() const;
  // The screen direction of a world direction `d` at the cursor's point p on the plane through
  // the gizmo with normal `normal`: the normalised screen vector from p + d to p.
  Vector2 ScreenDirection(const Vector3& normal, const Vector3& d) const;
  void SetMaterial(const std::shared_ptr<Material>& m);

 private:
  void CollectRenderers() const;
  mutable bool collected_ = false;
  mutable std::vector<Ref<MeshRenderer>> renderers_;
  mutable std::shared_ptr<Material> initialMaterial_;
};

// Moves the gizmo along its axis.
class TranslateGizmoPart : public TransformGizmoPart {
 public:
  void Select() override;
  Vector2 screenDirection;

 protected:
  void UpdateTransform() override;
};

// Turns the gizmo about its axis.
class RotateGizmoPart : public TransformGizmoPart {
 public:
  void Select() override;
  Vector3 worldAxis;
  Vector2 screenDirection;

 protected:
  void UpdateTransform() override;
};

// Grows the gizmo's scale change along its axis.
class ScaleGizmoPart : public TransformGizmoPart {
 public:
  void Select() override;
  Vector2 screenDirection;

 protected:
  void UpdateTransform() override;
};

// Puts the gizmo on the terrain or water point under the cursor.
class FollowGroundGizmoPart : public TransformGizmoPart {
 public:
  void Start() override;

 protected:
  void UpdateTransform() override;
};

}  // namespace fp
