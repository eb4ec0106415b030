/*
 * Finds a weapon, checks that both it and the hand exist, then reparents it and resets its pose
 * before placing the third-person part.
 */
#include "actors/actor_holding.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "weapons/weapon.h"

namespace fp {

void ActorHolding::Start() {
  Weapon* weapon = FindObjectOfType<Weapon>();
  Transform* hand = parent.get();
  if (!weapon || !hand) {
    Log::Warning("ActorHolding on '" + gameObject()->name() + "': " + (weapon ? "no hand transform" : "no weapon in the scene"));
    return;
  }
  weapon->CullFpsObjects();
  Transform* w = weapon->transform();
  // False keeps the local values instead of the world pose; the next two lines then zero position
  // and rotation, so the weapon sits exactly on the hand.
  w->SetParent(hand, false);
  w->SetLocalPosition(Vector3::zero());
  w->SetLocalRotation(Quaternion::identity());
  if (Transform* tp = weapon->thirdPersonTransform.get()) {
    tp->SetLocalPosition(weapon->thirdPersonOffset);
    tp->SetLocalScale(Vector3::one() * weapon->thirdPersonScale);
    tp->SetLocalEulerAngles(weapon->thirdPersonRotation);
  }
  if (Animator* a = GetComponent<Animator>()) a->SetFloat("pose type", static_cast<float>(weapon->configuration.pose));
}

}  // namespace fp
