/*
 * Turns a shot into a delayed sphere sweep and applies damage and force to what it meets. Shoot
 * starts a routine that waits and then calls SwingHit, which sweeps through SphereCast, picks one
 * target from the nearest hits of each kind and strikes or pushes it. The sweep buffer is static,
 * so SphereCast copies the hits it keeps into its result before another sweep can overwrite them.
 */
#include "weapons/melee_weapon.h"

#include <exception>
#include <limits>
#include <span>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/hitbox.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/routine.h"
#include "frontend/ingame_ui.h"
#include "mods/mod_manager.h"

namespace fp {

namespace {

// Marks an empty result: the largest float is never nearer than a real hit, so Closest replaces it
// with the first one found.
constexpr float NONE = std::numeric_limits<float>::max();

RaycastHit EmptyHit() {
  RaycastHit h;
  h.distance = NONE;
  return h;
}

bool Found(const RaycastHit& h) { return h.collider != nullptr; }

}  // namespace

std::array<RaycastHit, MeleeWeapon::HIT_BUFFER_SIZE>& MeleeWeapon::HitBuffer() {
  static std::array<RaycastHit, HIT_BUFFER_SIZE> buffer;
  return buffer;
}

void MeleeWeapon::SetupTeammateDangerRange(Projectile* projectile) {
  (void)projectile;
  teammateDangerRange = -1.0f;
}

Projectile* MeleeWeapon::SpawnProjectile(const Vector3& direction, const Vector3& origin) {
  (void)direction, (void)origin;
  return nullptr;
}

bool MeleeWeapon::Shoot(const Vector3& direction, bool useMuzzleDirection) {
  // When the base refuses the shot, no swing is shown or scheduled.
  if (!Weapon::Shoot(direction, useMuzzleDirection)) return false;
  if (Actor* u = user()) u->EmoteSwing();
  // The weapon is passed as a parameter because the coroutine copies its parameters; a capture
  // would live in the lambda object, which is gone while the routine still waits.
  StartRoutine([](MeleeWeapon* self) -> Routine {
    co_await Wait::Seconds(self->swingTime);
    // The weapon may have lost its user during the wait, and then the swing hits nothing.
    if (self->user()) self->SwingHit();
  }(this));
  return true;
}

Vector3 MeleeWeapon::SwingDirection() {
  if (Actor* u = user())
    if (ActorController* c = u->controller.get()) return c->FacingDirection();
  return transform()->forward();
}

MeleeWeapon::SweepResult MeleeWeapon::SphereCast(const Ray& ray, float maxDistance, int layerMask) {
  SweepResult r;
  r.closestOther = EmptyHit();
  r.closestVehicle = EmptyHit();
  r.closestEnemyHitbox.hitInfo = EmptyHit();
  r.closestFriendlyHitbox.hitInfo = EmptyHit();
  auto& buffer = HitBuffer();
  // The span limits the sweep to 64 hits. Their order does not matter, since Closest compares
  // distances.
  const int count = Physics::SphereCastNonAlloc(ray, radius, std::span<RaycastHit>(buffer), maxDistance, layerMask);
  Actor* u = user();
  for (int i = 0; i < count; ++i) {
    const RaycastHit& hit = buffer[static_cast<size_t>(i)];
    if (!hit.collider) continue;
    const int layer = hit.collider->gameObject()->layer();
    if (Hitbox::IsHitboxLayer(layer)) {
      // A badly set up hit zone is reported and skipped on its own, so the other hits of the sweep
      // still count.
      try {
        Hitbox* zone = hit.collider->GetComponent<Hitbox>();
        if (!zone) throw std::runtime_error("a collider on a hit-zone layer has no Hitbox");
        Hurtable* owner = zone->parent.get();
        if (!owner) throw std::runtime_error("a hit zone has no owner");
        if (u && owner == u) continue;
        // Without a user there is no team to compare, so each zone counts as an enemy's.
        const RaycastHitHitbox candidate{hit, zone};
        if (u && owner->team == u->team)
          r.closestFriendlyHitbox = Closest(candidate, r.closestFriendlyHitbox);
        else
          r.closestEnemyHitbox = Closest(candidate, r.closestEnemyHitbox);
      } catch (const std::exception& e) {
        ModManager::HandleModException(e);
      }
    } else if (layer == LAYER_FIRST_PERSON) {
      continue;
    } else if (layer == VEHICLE_LAYER) {
      r.closestVehicle = Closest(hit, r.closestVehicle);
    } else {
      r.closestOther = Closest(hit, r.closestOther);
    }
  }
  return r;
}

void MeleeWeapon::SwingHit() {
  const Vector3 dir = SwingDirection();
  const float r2 = 2.0f * radius;
  // The sweep starts two radii behind the weapon, so that a target in close contact still lies
  // ahead of the sphere. The length grows by the same amount: with the defaults it starts 0.8 back
  // and travels 2.8, ending 2.0 in front.
  const Ray ray(transform()->position() - dir * r2, dir);
  Actor* u = user();
  // The returned flag decides whether the colliders are enabled again at the end. A return added
  // in between would leave the user's hit zones off.
  const bool hitboxesWereOn = u && u->DisableHitboxColliders();
  const SweepResult s = SphereCast(ray, r2 + range, LAYER_MASK);
  const float blocking = std::min(s.closestOther.distance, s.closestVehicle.distance);
  // A zone must be strictly nearer than the obstacle: an enemy at 1.5 behind a vehicle at 1.2 is
  // spared and the vehicle is pushed. An enemy zone is preferred even to a nearer friendly one. A
  // bot's swing that meets a teammate ends there and does not go on to the vehicle.
  if (s.closestEnemyHitbox.hitbox && s.closestEnemyHitbox.hitInfo.distance < blocking) {
    HitHitbox(s.closestEnemyHitbox, dir);
  } else if (s.closestFriendlyHitbox.hitbox && s.closestFriendlyHitbox.hitInfo.distance < blocking) {
    // A bot's swing never hurts its own side; the player's does.
    if (!(u && u->aiControlled)) HitHitbox(s.closestFriendlyHitbox, dir);
  } else if (Found(s.closestVehicle)) {
    HitVehicle(dir, s.closestVehicle);
  } else if (Found(s.closestOther)) {
    Push(s.closestOther, dir);
  }
  if (u && hitboxesWereOn) u->EnableHitboxColliders();
}

bool MeleeWeapon::HitHitbox(const RaycastHitHitbox& hit, const Vector3& direction) {
  PlayOnce(hitSound);
  Hurtable* owner = hit.hitbox->parent.get();
  bool applied = false;
  if (owner) {
    applied = owner->Damage(user(), damage, balanceDamage, false, false, hit.hitInfo.point, direction, direction * force);
    if (applied && UserIsPlayer()) IngameUi::Hit();
  }
  // The push does not depend on the damage: it also happens when the zone has no owner or the
  // damage was refused.
  Push(hit.hitInfo, direction);
  return applied;
}

void MeleeWeapon::HitVehicle(const Vector3& direction, const RaycastHit& hit) { Push(hit, direction); }

void MeleeWeapon::Push(const RaycastHit& hit, const Vector3& direction) const {
  // Falls back to the collider's own body when the hit names none; a collider without a body is
  // not moved.
  Rigidbody* body = hit.rigidbody ? hit.rigidbody : (hit.collider ? hit.collider->attachedRigidbody() : nullptr);
  if (body) body->AddForceAtPosition(direction * force, hit.point, ForceMode::Impulse);
}

void MeleeWeapon::PlayOnce(const std::shared_ptr<AudioClip>& clip) {
  if (clip && audioSource) audioSource->PlayOneShot(clip);
}

}  // namespace fp
