/*
 * Steers a rocket along the line its launcher's muzzle points at now. StartTravelling stores the
 * muzzle and a first direction, and TravelStep renews that direction until the distance flown
 * exceeds controlLossDistance.
 */
#include "weapons/wire_guided_missile.h"

#include <cmath>
#include <exception>

#include "engine/runtime/time.h"
#include "weapons/weapon.h"

namespace fp {

void WireGuidedMissile::StartTravelling() {
  Rocket::StartTravelling();
  Weapon* launcher = sourceWeapon.get();
  muzzle = launcher ? launcher->CurrentMuzzle() : nullptr;
  travelDirection = transform()->forward();
}

void WireGuidedMissile::TravelStep() {
  if (travelDistance > controlLossDistance) {
    Rocket::TravelStep();
    return;
  }
  if (!InitialMuzzleTravel()) return;
  const float dt = Time::deltaTime();
  const float speed = configuration.speed;
  travelDistance += speed * dt;
  Weapon* launcher = sourceWeapon.get();
  Transform* m = muzzle.get();
  // With the launcher gone or disabled the last travelDirection stays, so the missile flies on
  // straight.
  if (launcher && m && launcher->isActiveAndEnabled()) {
    const Vector3 forward = m->forward();
    const Vector3 offset = Vector3::ProjectOnPlane(transform()->position() - m->position(), forward);
    // At 10 off the line the pull is 0.02; speed 100 and a 0.02 s step cap it at 0.1.
    const Vector3 correction = Vector3::ClampMagnitude(offset * -correctionGain, speed * maxCorrection * dt);
    travelDirection = forward + correction;
  }
  velocity = travelDirection * speed;
  MoveAndCollide(velocity * dt);
}

}  // namespace fp
