/*
 * Feeds the animator's IK pass from stored fields: a look-at toward aimPoint, then a goal for each
 * hand, which SetHandIkEnabled switches on or off.
 */
#include "actors/actor_ik.h"

#include "engine/object/game_object.h"

namespace fp {

void ActorIk::Awake() {
  if (!animator) animator = GetComponent<Animator>();
}

void ActorIk::SetHandIkEnabled(bool left, bool right) {
  leftHandIk = left;
  rightHandIk = right;
}

void ActorIk::OnAnimatorIK(int) {
  // A missing animator or target only costs this pass its effect (nothing here throws).
  Animator* a = animator.get();
  if (!a) return;
  a->SetLookAtPosition(aimPoint);
  a->SetLookAtWeight(weight, turnBody ? weight : 0.0f, weight);
  const auto hand = [a](AvatarIKGoal goal, bool on, Transform* target) {
    if (on && target) {
      a->SetIKPosition(goal, target->position());
      a->SetIKRotation(goal, target->rotation());
    }
    // The weights are written on every pass, even for a disabled hand or missing target: zero
    // releases the hand to its animation instead of leaving an old goal active.
    const float w = on && target ? 1.0f : 0.0f;
    a->SetIKPositionWeight(goal, w);
    a->SetIKRotationWeight(goal, w);
  };
  hand(AvatarIKGoal::LeftHand, leftHandIk, handTargetL.get());
  hand(AvatarIKGoal::RightHand, rightHandIk, handTargetR.get());
}

}  // namespace fp
