/*
 * Turns a hit into sticking and keeps the blast for a separate call. Launch registers the charge
 * with its detonator weapon, HandleHit lets the base resolve the hit and then fixes the charge to
 * the surface, and Detonate deregisters it, moves it off the surface and runs the base blast.
 * Meeting water goes straight to Detonate.
 */
#include "weapons/remote_detonated_projectile.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "vehicles/seat.h"
#include "weapons/remote_detonator_weapon.h"

namespace fp {

namespace {

// The hit marker for a blast that hurt something, when the shot is a player's.
void MarkHit(bool hitAnything, const Actor* source) {
  if (hitAnything && source && !source->aiControlled) IngameUi::Hit();
}

}  // namespace

RemoteDetonatorWeapon* RemoteDetonatedProjectile::Detonator() const {
  return dynamic_cast<RemoteDetonatorWeapon*>(sourceWeapon.get());
}

void RemoteDetonatedProjectile::StartTravelling() {
  ExplodingProjectile::StartTravelling();
  isDetonated = false;
  attachedVehicle.reset();
  hitMask = STICK_HIT_MASK;
  if (RemoteDetonatorWeapon* detonator = Detonator()) detonator->RegisterProjectile(this);
}

bool RemoteDetonatedProjectile::Explode(const Vector3& point, const Vector3& normal) {
  (void)point, (void)normal;
  // Code that calls the virtual Explode gets no blast; Detonate reaches the base one through its
  // qualified name.
  return false;
}

bool RemoteDetonatedProjectile::ExplodeAtPoint(const Vector3& point) {
  // Meeting the water sets the charge off where it meets it.
  transform()->SetPosition(point);
  Detonate();
  return false;
}

Projectile::HitResult RemoteDetonatedProjectile::HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  const HitResult result = ExplodingProjectile::HandleHit(ray, hit, countsAsHit);
  if (result != HitResult::Stop && result != HitResult::StopNoDecal) return result;
  Stick(hit);
  // Sticking does no harm yet, so it does not count as a hit.
  countsAsHit = false;
  return HitResult::StopNoDecal;
}

void RemoteDetonatedProjectile::Stick(const RaycastHit& hit) {
  SetEnabled(false);
  Transform* t = transform();
  t->SetPositionAndRotation(hit.point,
                            Quaternion::LookRotation(hit.normal, Vector3::up()) * Quaternion::Euler(stickRotationOffset));
  attachedVehicle.reset();
  if (hit.rigidbody) attachedVehicle = hit.rigidbody->GetComponent<Vehicle>();
  if (hit.collider) t->SetParent(hit.collider->transform());
}

void RemoteDetonatedProjectile::Detonate() {
  if (isDetonated) return;
  // Set before the blast, so a call that comes back here during it does nothing.
  isDetonated = true;
  if (RemoteDetonatorWeapon* detonator = Detonator()) detonator->DeregisterProjectile(this);
  Transform* t = transform();
  // Undoes the turn applied by Stick: an offset of (90, 0, 0) is cancelled by (-90, 0, 0), which
  // leaves forward on the surface normal for the 0.3 m step outwards.
  t->SetRotation(t->rotation() * Quaternion::Euler(-stickRotationOffset));
  const Vector3 f = t->forward();
  const Vector3 point = t->position() + f * DETONATION_OFFSET;
  t->SetPosition(point);
  bool hitAnything = ExplodingProjectile::Explode(point, f);
  // The carrier takes the charge's own damage on top of the blast, without drop-off over distance.
  if (Vehicle* vehicle = attachedVehicle.get()) {
    vehicle->Damage(source.get(), Damage() * vehicle->GetDamageMultiplier(armorDamage));
    hitAnything = true;
  }
  t->SetParent(nullptr);
  MarkHit(hitAnything, source.get());
}

}  // namespace fp
