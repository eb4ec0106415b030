/*
 * Turns player or AI aim into joint targets and leaves the actual movement to the physics joints.
 * Update asks AimInput for this frame's deltas and hands them to Aim, which limits the step.
 * Firing goes through SpawnProjectile, which pushes the hull before the base class creates the
 * projectile.
 */
#include "vehicles/tank_turret.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "player/keel_input.h"
#include "vehicles/vehicle.h"

namespace fp {

void TankTurret::Awake() {
  MountedWeapon::Awake();
  // The hull is the vehicle's body; the tower's own body (when it has one) is not what a shot kicks.
  Vehicle* v = GetComponentInParent<Vehicle>(true);
  // Falls back to the nearest body upwards when there is no vehicle or the vehicle has no body of
  // its own.
  hullBody = v && v->GetComponent<Rigidbody>() ? v->GetComponent<Rigidbody>() : GetComponentInParent<Rigidbody>(true);
}

Vector2 TankTurret::AimInput() {
  if (AimInputBlocked()) return Vector2::zero();
  // The user is dereferenced without a check, so AimInputBlocked has to return true while nobody
  // mans the gun.
  Actor* u = user();
  if (u->aiControlled) {
    ActorController* c = u->controller.get();
    if (!c) return Vector2::zero();
    // In the muzzle's frame a target straight ahead has x and y of 0, so the correction shrinks as
    // the gun comes round; an x of 0.5 asks for 1.5 degrees.
    const Vector3 local = CurrentMuzzle()->InverseTransformDirection(c->FacingDirection());
    return {local.x * AI_AIM_GAIN, local.y * AI_AIM_GAIN};
  }
  const float m = Options::GetScaledMouseSensitivity(OptionSlider::Id::MouseSensitivity);
  return {-KeelInput::GetAxis(KeelInput::KeyBinds::AimX) * sensitivityX * m * 4.0f,
          KeelInput::GetAxis(KeelInput::KeyBinds::AimY) * sensitivityY * m * 4.0f};
}

void TankTurret::Aim(const Vector2& delta) {
  ConfigurableJoint* tower = towerJoint.get();
  if (!tower) return;
  const Vector3 e = tower->targetRotation.eulerAngles();
  // Yaw is the z angle of the joint's target; a delta of 8 still moves it by only 5.
  const float yaw = Mathf::Clamp(e.z - delta.x, e.z - MAX_AIM_STEP, e.z + MAX_AIM_STEP);
  tower->targetRotation = Quaternion::Euler(e.x, e.y, yaw);
  if (HingeJoint* cannon = cannonJoint.get()) {
    JointSpring s = cannon->spring;
    float target = Mathf::Clamp(s.targetPosition - delta.y, s.targetPosition - MAX_AIM_STEP, s.targetPosition + MAX_AIM_STEP);
    // The hinge limits are applied after the step limit, so they have the last word.
    target = Mathf::Clamp(target, cannon->limits().min, cannon->limits().max);
    s.targetPosition = target;
    // The spring is a copy and must be written back to take effect.
    cannon->spring = s;
  }
}

void TankTurret::Update() {
  MountedWeapon::Update();
  if (!towerJoint) return;
  Aim(AimInput());
}

Projectile* TankTurret::SpawnProjectile(const Vector3& direction, const Vector3& origin) {
  if (Rigidbody* hull = hullBody.get()) {
    const Vector3 kick =
        Random::insideUnitSphere() * configuration.randomKick - CurrentMuzzle()->forward() * configuration.kickback;
    // Pushing at the muzzle position and not at the centre of mass makes the recoil rock the hull
    // as well.
    hull->AddForceAtPosition(kick, origin, ForceMode::Impulse);
  }
  return MountedWeapon::SpawnProjectile(direction, origin);
}

}  // namespace fp
