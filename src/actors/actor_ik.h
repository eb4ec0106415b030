#pragma once
// The soldier model's inverse kinematics: during the animator's IK pass the head (and, with
// turnBody, the upper body) looks at an aim point and each hand may be pinned to a target. The
// actor sets the aim point, weight and body turning every frame.
#include "engine/anim/animator.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace fp {

class ActorIk : public MonoBehaviour, public AnimatorIKReceiver {
 public:
  template <class V>
  void Reflect(V& v) {
    v("animator", animator);
    v("aimPoint", aimPoint);
    v("turnBody", turnBody);
    v("weight", weight);
    v("bypass", bypass);
    v("leftHandIk", leftHandIk);
    v("rightHandIk", rightHandIk);
    v("handTargetL", handTargetL);
    v("handTargetR", handTargetR);
  }

  // Finds the animator on its own object.
  void Awake() override;
  void SetHandIkEnabled(bool left, bool right);
  void OnAnimatorIK(int layerIndex) override;

  Ref<Animator> animator;
  Vector3 aimPoint;
  bool turnBody = true;
  float weight = 0.0f;
  // Carried for templates and scripts; nothing reads it.
  bool bypass = false;
  bool leftHandIk = false, rightHandIk = false;
  Ref<Transform> handTargetL, handTargetR;
};

}  // namespace fp
