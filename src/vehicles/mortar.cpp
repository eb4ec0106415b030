/*
 * Solves each shot backwards from the point it should hit. Awake fixes the climb time and the
 * upward launch speed from the apex height and gravity, and each shot then only picks the
 * horizontal velocity that covers the distance in the flight time. TargetPoint serves the marker,
 * the firing check and the spawn, and is worked out anew at every call.
 */
#include "vehicles/mortar.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "weapons/projectile.h"
#include "world/water_level.h"

namespace fp {

// A projectile gravity that is zero or points upwards counts as unset, and the world's gravity is
// used.
float Mortar::Gravity() const { return projectileGravity.y < 0.0f ? projectileGravity.y : Physics::gravity().y; }

void Mortar::Awake() {
  MountedWeapon::Awake();
  if (GameObject* marker = aimIndicator.get()) marker->SetActive(false);
  // The AI engages as far as the mortar reaches.
  configuration.effectiveRange = maxRange;
  const float g = Gravity();
  // With gravity -10 and height 200 the climb takes sqrt(40), about 6.32 s, at a launch speed of
  // about 63.2. Both values are computed only here, so a later change of height or gravity needs
  // them recomputed.
  riseTime = std::sqrt(-2.0f * trajectoryHeight / g);
  launchUpSpeed = riseTime * -g;
}

void Mortar::Update() {
  MountedWeapon::Update();
  Actor* u = user();
  if (!unholstered || !u) return;
  ActorController* c = u->controller.get();
  // Once per frame, with no frame-time factor.
  if (c) range = Mathf::Clamp(range + c->RangeInput() * rangeChangeSpeed, minRange, maxRange);
}

void Mortar::LateUpdate() {
  GameObject* marker = aimIndicator.get();
  if (!marker || !marker->activeSelf() || !user()) return;
  marker->transform()->SetPosition(TargetPoint());
  marker->transform()->SetRotation(Quaternion::identity());
}

void Mortar::Unholster() {
  MountedWeapon::Unholster();
  range = defaultRange;
  if (GameObject* marker = aimIndicator.get()) marker->SetActive(UserIsPlayer());
}

void Mortar::Holster() {
  MountedWeapon::Holster();
  if (GameObject* marker = aimIndicator.get()) marker->SetActive(false);
}

Vector3 Mortar::MuzzlePosition() {
  return !configuration.muzzles.empty() && configuration.muzzles[0] ? configuration.muzzles[0]->position()
                                                                    : transform()->position();
}

Vector3 Mortar::TargetPoint() {
  Actor* u = user();
  ActorController* c = u ? u->controller.get() : nullptr;
  Vector3 base;
  // Only a bot with a spotted target leads it; everyone else aims at `range` along the facing
  // direction.
  Actor* target = c && u->aiControlled && c->HasSpottedTarget() ? c->GetTarget() : nullptr;
  if (target) {
    base = target->Position() + target->Velocity() * riseTime * Random::Range(LEAD_MIN, LEAD_MAX);
  } else {
    Vector3 aim = c ? c->FacingDirection() : transform()->forward();
    // Flattened before it is normalised, so looking up or down does not shorten the range.
    aim.y = 0.0f;
    base = transform()->position() + aim.normalized() * range;
  }
  const float top = base.y + MuzzlePosition().y + trajectoryHeight;
  RaycastHit hit;
  if (Physics::Raycast(Vector3(base.x, top, base.z), Vector3::down(), hit, GROUND_RAY_LENGTH, GROUND_MASK)) return hit.point;
  // With no ground under the point, the shell is aimed at the water surface there.
  return {base.x, WaterLevel::GetHeight(), base.z};
}

std::optional<Vector3> Mortar::CalculateProjectileVelocity(const Vector3& start, const Vector3& target, float apexHeight,
                                                           float riseTime, float upSpeed, float gravityY) {
  Vector3 ground = target - start;
  ground.y = 0.0f;
  const float distance = ground.magnitude();
  // The height the shell falls from apex to target. With apex 200, gravity -10 and a target 20
  // above the start, it falls 180 in 6 s; after a rise of 6.32 s, a distance of 616 needs a
  // horizontal speed of 50.
  const float drop = apexHeight - (target.y - start.y);
  if (drop < 0.0f || gravityY >= 0.0f) return std::nullopt;
  const float fallTime = std::sqrt(drop * -2.0f / gravityY);
  const float time = fallTime + riseTime;
  if (time <= 0.0f) return std::nullopt;
  // A target straight above or below has no horizontal direction, so the shell goes straight up
  // and the division by zero is avoided.
  Vector3 velocity = distance > 0.0f ? ground / distance * (distance / time) : Vector3();
  velocity.y = upSpeed;
  return velocity;
}

bool Mortar::CanFire() {
  if (!MountedWeapon::CanFire()) return false;
  return TargetPoint().y - MuzzlePosition().y <= trajectoryHeight;
}

Projectile* Mortar::SpawnProjectile(const Vector3&, const Vector3& muzzlePosition) {
  // The scatter is added after CanFire has tested the unscattered point, so the solver can still
  // find the point above the apex; no shell is spawned then.
  const Vector3 aim = TargetPoint() + Random::insideUnitSphere() * targetSpreadRange;
  const std::optional<Vector3> velocity =
      CalculateProjectileVelocity(muzzlePosition, aim, trajectoryHeight, riseTime, launchUpSpeed, Gravity());
  if (!velocity) return nullptr;
  Projectile* p = MountedWeapon::SpawnProjectile(velocity->normalized(), muzzlePosition);
  // The base call receives only a direction, so the solved velocity must be set afterwards for the
  // shell to follow the computed arc.
  if (p) p->velocity = *velocity;
  return p;
}

}  // namespace fp
