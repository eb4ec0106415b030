/*
 * Casts a ray forward from the sight each frame and fits the beam and the dot to what it meets.
 * LateUpdate asks IsOn first and hides both when the sight is off.
 */
#include "weapons/laser_sight.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"

namespace fp {

void LaserSight::Start() {
  weapon = GetComponentInParent<Weapon>(true);
  if (beamTransform) beamTransform->gameObject()->SetLayerRecursively(0);
  if (dotObject) dotObject->SetLayerRecursively(0);
}

bool LaserSight::IsOn() const {
  if (forceOn) return true;
  Weapon* w = weapon.get();
  Actor* u = w ? w->user() : nullptr;
  if (!u || w->reloading) return false;
  ActorController* c = u->controller.get();
  return c && c->IsAlert() && !c->IsSprinting();
}

void LaserSight::LateUpdate() {
  GameObject* dot = dotObject.get();
  if (!IsOn()) {
    // A zero z scale flattens the beam to nothing while its object stays active.
    if (beamTransform) beamTransform->SetLocalScale(Vector3(1, 1, 0));
    if (dot) dot->SetActive(false);
    return;
  }
  Weapon* w = weapon.get();
  Actor* u = w ? w->user() : nullptr;
  const bool aiUser = u && u->aiControlled;
  Transform* t = transform();
  // A bot's sight is turned to where its controller faces, whatever the pose of the weapon.
  if (aiUser)
    if (ActorController* c = u->controller.get()) t->SetRotation(Quaternion::LookRotation(c->FacingDirection()));
  const Vector3 forward = t->forward();
  RaycastHit hit;
  // Starting behind the sight lets the ray catch a surface the sight already pokes through. The
  // offset is subtracted again below: with an offset of 0.5, a hit at 3 leaves a beam of 2.5.
  const bool hitSomething = Physics::Raycast(t->position() - forward * rayBackwardsOffset, forward, hit, RAY_LENGTH, HIT_MASK);
  const float distance = hitSomething ? hit.distance : RAY_LENGTH;
  const float visible = std::max(distance - rayBackwardsOffset, 0.0f);
  if (dot) {
    if (hitSomething) {
      // With the default gain of 0.05, a hit at 100 gives a scale of 6, or 9 for a bot.
      const float scale = (distance * dotScaleGainPerMeter + 1.0f) * (aiUser ? aiUserDotScaleMultiplier : 1.0f);
      dot->transform()->SetPosition(hit.point);
      dot->transform()->SetLocalScale(Vector3(scale, scale, scale));
    }
    dot->SetActive(hitSomething && visible > 0.0f);
  }
  if (beamTransform) beamTransform->SetLocalScale(Vector3(1, 1, std::min(maxBeamLength, visible)));
}

}  // namespace fp
