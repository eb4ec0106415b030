/*
 * These projectiles share the blast of ExplodingProjectile::Explode but differ in what sets it
 * off. The sticky charge blocks the blast on impact, sticks and waits for Detonate, which the
 * water or TimedDetonation can also call. The proximity shell takes its normal step first and, if
 * still flying, checks its distance flown, then vehicles, then soldiers, stopping at the first
 * blast. The rocket adds a light to the usual flight, and the rigid body projectile replaces the
 * creation and frame steps altogether.
 */
#include "weapons/fuzed_projectiles.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "vehicles/seat.h"
#include "weapons/throwable_weapon.h"

namespace fp {

namespace {

// The hit marker for a blast that hurt something, when the shot is a player's.
void MarkHit(bool hitAnything, const Actor* source) {
  if (hitAnything && source && !source->aiControlled) IngameUi::Hit();
}

}  // namespace

// ---- RemoteDetonatedProjectile -------------------------------------------------------------------

RemoteDetonatorWeapon* RemoteDetonatedProjectile::Detonator() const {
  // Null when the source weapon is gone or is of another kind; the charge then flies and detonates
  // without being registered.
  return dynamic_cast<RemoteDetonatorWeapon*>(sourceWeapon.get());
}

void RemoteDetonatedProjectile::StartTravelling() {
  ExplodingProjectile::StartTravelling();
  isDetonated = false;
  attachedVehicle.reset();
  hitMask = STICK_HIT_MASK;
  if (RemoteDetonatorWeapon* detonator = Detonator()) detonator->RegisterProjectile(this);
}

// The base HandleHit calls this through the virtual table, so landing on something sets nothing
// off. Detonate reaches the real blast by naming ExplodingProjectile::Explode.
bool RemoteDetonatedProjectile::Explode(const Vector3& point, const Vector3& normal) {
  (void)point, (void)normal;
  return false;
}

bool RemoteDetonatedProjectile::ExplodeAtPoint(const Vector3& point) {
  // Meeting the water sets the charge off where it meets it.
  transform()->SetPosition(point);
  Detonate();
  // Detonate has already shown any hit marker, so false keeps MoveAndCollide from showing a second
  // one.
  return false;
}

Projectile::HitResult RemoteDetonatedProjectile::HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  const HitResult result = ExplodingProjectile::HandleHit(ray, hit, countsAsHit);
  if (result != HitResult::Stop && result != HitResult::StopNoDecal) return result;
  Stick(hit);
  // Landing is not a hit in itself; the marker waits for the blast.
  countsAsHit = false;
  return HitResult::StopNoDecal;
}

void RemoteDetonatedProjectile::Stick(const RaycastHit& hit) {
  SetEnabled(false);
  Transform* t = transform();
  t->SetPositionAndRotation(hit.point,
                            Quaternion::LookRotation(hit.normal, Vector3::up()) * Quaternion::Euler(stickRotationOffset));
  // Cleared first, so a charge on plain ground keeps no vehicle from an earlier hit.
  attachedVehicle.reset();
  if (hit.rigidbody) attachedVehicle = hit.rigidbody->GetComponent<Vehicle>();
  // As a child of the collider's object, the charge moves along with what it stuck to.
  if (hit.collider) t->SetParent(hit.collider->transform());
}

void RemoteDetonatedProjectile::Detonate() {
  if (isDetonated) return;
  // Set before the blast, so a call that comes back here while it runs returns at once.
  isDetonated = true;
  if (RemoteDetonatorWeapon* detonator = Detonator()) detonator->DeregisterProjectile(this);
  Transform* t = transform();
  // Takes the stick offset off again: a turn of 90 degrees about x is cancelled by -90, and
  // forward is then the surface normal, so the blast goes off 0.3 m outside the surface.
  t->SetRotation(t->rotation() * Quaternion::Euler(-stickRotationOffset));
  const Vector3 f = t->forward();
  const Vector3 point = t->position() + f * DETONATION_OFFSET;
  t->SetPosition(point);
  bool hitAnything = ExplodingProjectile::Explode(point, f);
  if (Vehicle* vehicle = attachedVehicle.get()) {
    // Comes on top of the blast's own damage: with damage 100 and a multiplier of 0.5 the vehicle
    // is dealt 50 more.
    vehicle->Damage(source.get(), Damage() * vehicle->GetDamageMultiplier(armorDamage));
    hitAnything = true;
  }
  t->SetParent(nullptr);
  MarkHit(hitAnything, source.get());
}

// ---- TimedDetonation ---------------------------------------------------------------------------------

void TimedDetonation::Update() {
  // The delay counts from the first Update, not from the object's creation.
  if (!started_) {
    started_ = true;
    charge = GetComponent<RemoteDetonatedProjectile>();
    timer.StartLifetime(delay);
  }
  if (!timer.TrueDone()) return;
  if (RemoteDetonatedProjectile* c = charge.get()) c->Detonate();
  // Removes only this timer component; the charge's object lives on until its own cleanup.
  Destroy(this);
}

void TimedDetonation::OnDisable() {
  // A switch-off before the first Update keeps the timer for later; after that it ends it.
  if (started_) Destroy(this);
}

// ---- ProximityFuzeProjectile -------------------------------------------------------------------------

void ProximityFuzeProjectile::OnCreated() {
  ExplodingProjectile::OnCreated();
  useInfantryTrigger = false;
  for (ActorTargetType type : allowedTargetTypes)
    if (type == ActorTargetType::Infantry) useInfantryTrigger = true;
}

void ProximityFuzeProjectile::FuzeExplode(const Vector3& point, float spread) {
  const Vector3 dir = velocity.normalized();
  transform()->SetPosition(point + dir * (Random::Range(-1.0f, 1.0f) * distanceWobbleGain * spread));
  MarkHit(Explode(point, dir), source.get());
}

void ProximityFuzeProjectile::FrameStep() {
  ExplodingProjectile::FrameStep();
  // The base step may have hit something and exploded already; going on would blast a second time.
  if (!enabled() || !InFlight()) return;
  if (travelDistance > autoExplodeDistance) {
    const Vector3 dir = velocity.normalized();
    // With the defaults the blast lands up to 15 m before or beyond the shell's position.
    const Vector3 point = transform()->position() + dir * (Random::Range(-1.0f, 1.0f) * distanceWobbleGain * detonationDistance);
    transform()->SetPosition(point);
    MarkHit(Explode(point, dir), source.get());
    return;
  }
  Actor* shooter = source.get();
  Seat* seat = shooter ? shooter->seat.get() : nullptr;
  // Stays null for a shooter without a seat, and then no vehicle is left out.
  Vehicle* ownVehicle = seat ? seat->GetComponentInParent<Vehicle>() : nullptr;
  if (ActorManager* registry = ActorManager::instance.get()) {
    const std::vector<Ref<Vehicle>> vehicles = registry->vehicles;
    for (const Ref<Vehicle>& ref : vehicles) {
      Vehicle* v = ref.get();
      if (!v || v == ownVehicle) continue;
      bool allowed = allowAllTargets;
      for (ActorTargetType type : allowedTargetTypes)
        if (type == v->targetType) allowed = true;
      if (allowed && ProximityTest(v->transform()->position())) return;
    }
  }
  if (!useInfantryTrigger) return;
  for (Actor* actor : ActorManager::AliveActors())
    if (ProximityTest(actor->CenterPosition())) return;
}

bool ProximityFuzeProjectile::ProximityTest(const Vector3& target) {
  const float dt = Time::deltaTime();
  // The segment runs from one step behind the shell to one step ahead. At 100 m/s and 0.02 s that
  // is 2 m each way; a target 1 m ahead and 5 m aside gives t = 0.75 and d = 5, which fires once
  // the shell is armed.
  const Vector3 s = transform()->position() - velocity * dt;
  const Vector3 e = s + velocity * (2.0f * dt);
  const float t = SMath::LineSegmentVsPointClosestT(s, e, target);
  // A closest point at either end means the target is still ahead or already passed. Written this
  // way, the test also rejects a NaN.
  if (!(t > 0.0f && t < 1.0f)) return false;
  const Vector3 c = s + (e - s) * t;
  const float d = Vector3::Distance(c, target);
  if (!(travelDistance > armDistance && d < detonationDistance)) return false;
  FuzeExplode(c, d);
  return true;
}

// ---- Rocket -------------------------------------------------------------------------------------------

void Rocket::OnCreated() {
  ExplodingProjectile::OnCreated();
  light = GetComponent<Light>();
}

void Rocket::StartTravelling() {
  ExplodingProjectile::StartTravelling();
  // The last hit switched it off, so each launch of a reused copy must light it again.
  if (Light* l = light.get()) l->SetEnabled(true);
}

Projectile::HitResult Rocket::HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  const HitResult result = ExplodingProjectile::HandleHit(ray, hit, countsAsHit);
  if (result == HitResult::Stop || result == HitResult::StopNoDecal)
    if (Light* l = light.get()) l->SetEnabled(false);
  return result;
}

// ---- RigidbodyProjectile ---------------------------------------------------------------------------

void RigidbodyProjectile::OnCreated() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetVelocity(transform()->forward() * configuration.speed);
}

void RigidbodyProjectile::FrameStep() {
  // The physics engine moves the body, so the base flight step is not called, and the object is
  // destroyed rather than cleaned up through Projectile::Cleanup.
  if (InFlight() && Time::time() > expireTime) Destroy(gameObject());
}

}  // namespace fp
