/*
 * Adds each frame's delta straight to the joints' local angles, so the aim is carried along by the
 * vehicle and no world aim is stored. Awake centres the clamped joints and records the muzzle
 * direction of that pose, which CanAimAt later uses as its zero. Without a user the joints keep
 * their angles.
 */
#include "vehicles/mounted_turret.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "player/input_aimer_aixs.h"

namespace fp {

Transform* FindReferenceTransform(const Component& weapon) {
  if (Rigidbody* body = weapon.GetComponentInParent<Rigidbody>(true)) return body->transform();
  return weapon.transform()->root();
}

void MountedTurret::Awake() {
  MountedWeapon::Awake();
  referenceTransform = FindReferenceTransform(*this);
  if (Transform* b = bearingTransform.get(); b && clampX.enabled) {
    Vector3 e = b->localEulerAngles();
    e.y = clampX.Middle();
    b->SetLocalEulerAngles(e);
  }
  if (Transform* p = pitchTransform.get(); p && clampY.enabled) {
    Vector3 e = p->localEulerAngles();
    e.x = clampY.Middle();
    p->SetLocalEulerAngles(e);
  }
  Transform* muzzle = !configuration.muzzles.empty() && configuration.muzzles[0] ? configuration.muzzles[0].get()
                                                                                 : transform();
  // Must come after the joints are centred. Stored in the reference frame, so the rest direction
  // turns with the vehicle.
  restMuzzleDirection = referenceTransform->InverseTransformDirection(muzzle->forward());
}

Vector2 MountedTurret::AimInput() const {
  if (AimInputBlocked()) return Vector2::zero();
  Actor* u = user();
  if (u->aiControlled) {
    ActorController* c = u->controller.get();
    if (!c) return Vector2::zero();
    // CurrentMuzzle is not callable on a const object, hence the cast.
    Transform* muzzle = const_cast<MountedTurret*>(this)->CurrentMuzzle();
    // The error is taken in the muzzle's frame, so it shrinks to zero as the muzzle lines up with
    // the facing direction. A sideways error of 0.2 gives 1 degree of yaw.
    const Vector3 local = muzzle->InverseTransformDirection(c->FacingDirection());
    return {local.x * AI_AIM_GAIN, local.y * AI_AIM_GAIN};
  }
  const float s = PlayerAimGain();
  const Vector2 drag = InputAimerAixs::GetAixsDelta();
  return {s * drag.x * sensitivityX, s * drag.y * sensitivityY};
}

void MountedTurret::Aim(Vector2 delta) {
  // Cuts the length and not each axis, so a diagonal move keeps its direction: (12, 16) has length
  // 20 and becomes (6, 8).
  if (delta.magnitude() > MAX_AIM_DELTA) delta = delta.normalized() * MAX_AIM_DELTA;
  if (Transform* b = bearingTransform.get()) {
    Vector3 e = b->localEulerAngles();
    e.y += delta.x;
    if (clampX.enabled) e.y = clampX.ClampAngle(e.y);
    b->SetLocalEulerAngles(e);
  }
  if (Transform* p = pitchTransform.get()) {
    Vector3 e = p->localEulerAngles();
    e.x -= delta.y;
    if (clampY.enabled) e.x = clampY.ClampAngle(e.x);
    p->SetLocalEulerAngles(e);
  }
}

void MountedTurret::Update() {
  MountedWeapon::Update();
  if (!user()) return;
  Aim(AimInput());
}

bool MountedTurret::CanAimAt(const Vector3& point) const {
  if (!clampX.enabled) return true;
  Transform* b = bearingTransform.get();
  Transform* p = pitchTransform.get();
  Transform* ref = referenceTransform.get();
  if (!b || !p || !ref) return true;
  // Brings the rest direction back into the world for the vehicle's present attitude.
  const Vector3 rest = ref->TransformDirection(restMuzzleDirection);
  const Vector3 target = point - b->position();
  const float yaw =
      Vector3::Angle(Vector3::ProjectOnPlane(rest, b->up()), Vector3::ProjectOnPlane(target, b->up()));
  const float pitch =
      Vector3::Angle(Vector3::ProjectOnPlane(rest, p->right()), Vector3::ProjectOnPlane(target, p->right()));
  return clampX.min < yaw && yaw < clampX.max && (!clampY.enabled || (clampY.min < pitch && pitch < clampY.max));
}

Vector3 MountedTurret::GetClampedTurretRandomLookDirection() const {
  Transform* b = bearingTransform.get();
  Transform* parent = b ? b->parent() : nullptr;
  const Vector3 forward = parent ? parent->forward() : transform()->forward();
  // Scattered around the parent's forward, not the barrel's, so repeated calls do not wander off
  // with the turret. The result is not normalised.
  return forward + Random::insideUnitSphere() * RANDOM_LOOK_SPREAD;
}

}  // namespace fp
