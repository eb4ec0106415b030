#pragma once
// Pushes the rigid body beside it against its velocity with a coefficient per axis of
// `directionMatrixOverride` (this component's own transform when unset): every physics step the
// acceleration (-sideDrag v.x, -upwardsDrag v.y, -forwardDrag v.z) in those axes, applied at
// `forceApplyPoint` when set, else at the centre of mass.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

namespace fp {

class Rigidbody;

class DirectionalDragForce : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("forwardDrag", forwardDrag);
    v("sideDrag", sideDrag);
    v("upwardsDrag", upwardsDrag);
    v("directionMatrixOverride", directionMatrixOverride);
    v("forceApplyPoint", forceApplyPoint);
  }

  void Awake() override;
  void FixedUpdate() override;
  // The acceleration this step applies for the body's current velocity (world axes).
  Vector3 DragAcceleration() const;

  float forwardDrag = 0.1f;
  float sideDrag = 0.5f;
  float upwardsDrag = 0.1f;
  Ref<Transform> directionMatrixOverride;
  Ref<Transform> forceApplyPoint;

 private:
  Ref<Rigidbody> body_;
};

}  // namespace fp
