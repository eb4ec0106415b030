#pragma once
// Raises the drag of the rigid body beside it with speed, per axis of this component: every
// physics step the body's drag is its drag at creation plus |v| along each local axis times that
// axis' gain, and likewise its angular drag.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Rigidbody;

class AircraftDrag : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("forwardDragGain", forwardDragGain);
    v("sideDragGain", sideDragGain);
    v("upDragGain", upDragGain);
    v("forwardAngularDragGain", forwardAngularDragGain);
    v("sideAngularDragGain", sideAngularDragGain);
    v("upAngularDragGain", upAngularDragGain);
  }

  void Awake() override;
  void FixedUpdate() override;

  float forwardDragGain = 0.0f, sideDragGain = 0.0f, upDragGain = 0.0f;
  float forwardAngularDragGain = 0.0f, sideAngularDragGain = 0.0f, upAngularDragGain = 0.0f;
  float baseDrag = 0.0f, baseAngularDrag = 0.0f;

 private:
  Ref<Rigidbody> body_;
};

}  // namespace fp
