/*
 * Moves a shot through the world and decides what it does to whatever it meets. StartTravelling
 * sets velocity, expiry and hit mask; FrameStep then either resolves a single long ray or sweeps
 * one step per frame. Both ways use ProjectileRaycast to pick the nearest valid hit and ResolveHit
 * to apply damage and force. The HitResult tells the mover whether to pass through, carry on just
 * behind the hit, or stop. A stopping result means that Cleanup has already handed the projectile
 * to the pool, so movers must not move it afterwards.
 */
#include "weapons/projectile.h"

#include <exception>
#include <span>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "core/game_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "weapons/decal_manager.h"
#include "weapons/destructible.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/vehicle_destructible_hitbox.h"
#include "weapons/weapon.h"
#include "world/water_level.h"

namespace fp {

namespace {

// The vehicle the actor sits in, or none.
Vehicle* VehicleOf(const Actor* actor) {
  if (!actor) return nullptr;
  Seat* seat = actor->seat.get();
  // The search goes up from the seat, so the vehicle may be any ancestor of it.
  return seat ? seat->GetComponentInParent<Vehicle>() : nullptr;
}

Actor* PlayerActor() {
  ActorManager* registry = ActorManager::instance.get();
  return registry ? registry->player.get() : nullptr;
}

int LayerOf(const Collider* collider) { return collider->gameObject()->layer(); }

// A shot flies as a root object, whose world pose is its local one: read that way, a pose set on
// the last step is not turned into a matrix that nothing in the flight uses.
Vector3 PositionOf(const Transform* t) { return t->parent() ? t->position() : t->localPosition(); }
Vector3 ForwardOf(const Transform* t) {
  return t->parent() ? t->forward() : t->localRotation() * Vector3::forward();
}

}  // namespace

// One buffer serves all projectiles, and every cast overwrites it. ProjectileRaycast therefore
// copies the chosen hit out before any hit handling, which could start another cast.
std::array<RaycastHit, Projectile::RAYCAST_RESULT_CAPACITY>& Projectile::RaycastResults() {
  static std::array<RaycastHit, RAYCAST_RESULT_CAPACITY> results;
  return results;
}

// ---- Creation, first frame, step -------------------------------------------------------------------

void Projectile::Awake() { OnCreated(); }

// The armour rating is assigned before the snapshot, so that ResetFields restores the derived
// rating and not the raw one.
void Projectile::OnCreated() {
  if (autoAssignArmorDamage) AutoAssignArmorDamage();
  templateConfiguration_ = configuration;
  templateArmorDamage_ = armorDamage;
}

void Projectile::AutoAssignArmorDamage() { armorDamage = DefaultArmorRating(); }

// A projectile with a weapon is not launched from here, and one that has already flown is not
// launched a second time.
void Projectile::Start() {
  if (sourceWeapon || launchedOnce_) return;
  try {
    StartTravelling();
  } catch (...) {
    // A projectile placed without a weapon that cannot launch simply stays put.
  }
}

void Projectile::Update() { FrameStep(); }

// Puts back the values saved by OnCreated, so changes made to the configuration for one shot do
// not carry over to the next.
void Projectile::ResetFields() {
  performInfantryInitialMuzzleTravel = false;
  initialMuzzleTravelDistance = 0.0f;
  travelDistance = 0.0f;
  configuration = templateConfiguration_;
  armorDamage = templateArmorDamage_;
}

// The pose, source and configuration must be set before this call, since velocity, mask and expiry
// are derived from them once. Without a shooter both firedBy flags stay false, and the mask is the
// same as for a player's shot.
void Projectile::StartTravelling() {
  Actor* shooter = source.get();
  firedByAI = shooter && shooter->aiControlled;
  firedByPlayer = shooter && !shooter->aiControlled;
  velocity = ForwardOf(transform()) * configuration.speed;
  if (configuration.inheritVelocity && shooter) velocity += shooter->Velocity();
  expireTime = Time::time() + configuration.lifetime;
  if (firedByAI)
    hitMask = configuration.passThroughPenetrateLayer ? HIT_MASK_PENETRATING : HIT_MASK;
  else
    hitMask = configuration.passThroughPenetrateLayer ? HIT_MASK_PENETRATING_NO_FIRST_PERSON_MODEL_COLLISION
                                                      : HIT_MASK_NO_FIRST_PERSON_MODEL_COLLISION;
  inFlight_ = true;
  launchedOnce_ = true;
  // A non-ballistic shot does not hit anything here; its ray is cast by the next FrameStep.
  hitscanPending_ = !ballistSimulation;
  ActorManager::ProjectileLaunch launch;
  launch.position = PositionOf(transform());
  launch.velocity = velocity;
  launch.source = shooter;
  launch.speed = configuration.speed;
  launch.armorDamage = armorDamage;
  ActorManager::RegisterProjectile(launch, this);
}

// Runs one frame of flight, then looks for the moment the shot passes the player. Expiry is tested
// before moving, so an expired shot can no longer hit anything.
void Projectile::FrameStep() {
  if (!inFlight_) return;
  if (!ballistSimulation) {
    if (hitscanPending_) HitscanFrame();
    return;
  }
  if (Time::time() > expireTime) {
    Cleanup(false);
    return;
  }
  const Vector3 p0 = PositionOf(transform());
  TravelStep();
  // TravelStep may have ended the flight, so the flag is read again before the position is used.
  if (!inFlight_ || firedByPlayer || !configuration.makesFlybySound) return;
  Actor* player = PlayerActor();
  if (!player) return;
  const Vector3 P = player->Position();
  const Vector3 p1 = PositionOf(transform());
  const bool wasClosing = travellingTowardsPlayer;
  // A negative dot product means the shot is still approaching. With the player at 0 and a shot
  // moving from -3 to 2, the flag changes from true to false on this step, and that change
  // triggers the sound once.
  travellingTowardsPlayer = Vector3::Dot(p1 - P, velocity) < 0.0f;
  if (!wasClosing || travellingTowardsPlayer) return;
  // A player whose vehicle needs a higher armour rating than this shot has hears no flyby.
  if (Vehicle* v = VehicleOf(player); v && static_cast<int>(v->armorDamagedBy) > static_cast<int>(armorDamage)) return;
  const Vector3 c = SMath::LineVsPointClosest(p0, p1, P);
  if (Vector3::Distance(c, P) < PASS_PLAYER_MAX_SOUND_DISTANCE)
    PlayFlyby(c, Random::Range(0.9f * configuration.flybyPitch, configuration.flybyPitch));
}

void Projectile::HitscanFrame() {
  // Cleared before the cast, so the ray is cast at most once whatever the hit does.
  hitscanPending_ = false;
  const Ray ray(PositionOf(transform()), velocity);
  RaycastHit hit;
  // Every layer but the seats; the shooter's own hit zones and vehicle are skipped like any flight's.
  if (ProjectileRaycast(ray, hit, HITSCAN_RANGE, ~(1 << SEAT_LAYER))) {
    bool counts = false;
    const HitResult result = ResolveHit(ray, hit, counts);
    useless = counts;
    if (result == HitResult::Stop && LayerOf(hit.collider) == LEVEL_LAYER) {
      GameManager::CreateBulletSplashEffect(hit.point);
      AddImpactDecal(hit);
    }
    // Stopping results have already cleaned up. A miss, a pass-through or a stutter falls through
    // to the cleanup below, as this shot has no further steps.
    if (result == HitResult::Stop || result == HitResult::StopNoDecal) return;
  }
  if (inFlight_) Cleanup(false);
}

// Moves the shot back from the muzzle and sweeps it forward over the same distance, so that a
// target standing between the two points is still hit. With nothing in the way it ends where it
// began. The flag is cleared first, so this happens once per launch; false means the flight ended.
bool Projectile::InitialMuzzleTravel() {
  if (!performInfantryInitialMuzzleTravel) return true;
  performInfantryInitialMuzzleTravel = false;
  const Vector3 forward = ForwardOf(transform());
  transform()->SetPosition(PositionOf(transform()) - forward * initialMuzzleTravelDistance);
  return MoveAndCollide(forward * initialMuzzleTravelDistance);
}

// Gravity changes the velocity before the step is computed. The distance is added after the sweep,
// so hits see the distance at the start of the step: with steps of 6 units, a hit during the third
// one uses 12 for drop-off and the AI distance limits.
void Projectile::TravelStep() {
  if (!InitialMuzzleTravel()) return;
  velocity += Physics::gravity() * (configuration.gravityMultiplier * Time::deltaTime());
  const Vector3 delta = velocity * Time::deltaTime();
  if (!MoveAndCollide(delta)) return;
  travelDistance += delta.magnitude();
}

// Returns true while the shot is still flying and false once it has stopped. A zero step skips
// everything, as it has no direction for a ray or a heading.
bool Projectile::MoveAndCollide(const Vector3& delta) {
  if (!ballistSimulation) return false;
  const float length = delta.magnitude();
  if (length > 0.0f) {
    const Ray ray(PositionOf(transform()), delta);
    // The rotation the step ends in: the ray's direction is the step's normalized(), the vector
    // LookRotation(delta) starts from. Worked out before the sweep, so that its chain of roots and
    // divisions runs alongside the sweep's search instead of after it.
    const Quaternion heading = Quaternion::LookRotationOfUnit(ray.direction());
    RaycastHit water;
    // Water only produces a splash; the shot continues through it.
    if (WaterLevel::Raycast(ray, water, length)) GameManager::CreateSplashEffect(false, water.point);
    // A hit passed through (None) is looked past: what lies behind it on this step still counts.
    Ray rest = ray;
    // The search reaches two step lengths ahead, so a target 9 units away is already hit by a
    // 6-unit step.
    float range = 2.0f * length;
    RaycastHit hit;
    for (int pass = 0; pass < MAX_PASS_THROUGH_HITS && ProjectileRaycast(rest, hit, range, hitMask); ++pass) {
      bool counts = false;
      const HitResult result = ResolveHit(rest, hit, counts);
      if (counts && source && !source->aiControlled) IngameUi::Hit();
      switch (result) {
        case HitResult::Stutter:
          // The shot is placed just beyond the hit and the rest of this step is dropped; the next
          // frame continues from there.
          transform()->SetPosition(hit.point + velocity.normalized() * STUTTER_OFFSET);
          return true;
        case HitResult::StopNoDecal:
          return false;
        case HitResult::Stop:
          if (LayerOf(hit.collider) == LEVEL_LAYER && !hit.rigidbody) {
            GameManager::CreateBulletSplashEffect(hit.point);
            AddImpactDecal(hit);
          }
          return false;
        case HitResult::None:
          break;
      }
      // Starting a little behind the hit avoids finding the same surface again. With a range of 12
      // and a hit at 4, the next ray searches the remaining 8 less the offset.
      const float advance = hit.distance + STUTTER_OFFSET;
      range -= advance;
      if (range <= 0.0f) break;
      rest = Ray(rest.GetPoint(advance), rest.direction());
    }
    Transform* t = transform();
    t->SetPositionAndRotation(PositionOf(t) + delta, heading);
  }
  return true;
}

// The results come in no particular order, so the loop keeps the nearest acceptable one by
// shrinking the range as it goes. Hits on the shooter's own hit zones and, unless allowed, its own
// vehicle are skipped, and whatever lies behind them can still be chosen.
bool Projectile::ProjectileRaycast(const Ray& ray, RaycastHit& hit, float range, int mask) {
  auto& buffer = RaycastResults();
  const int count = Physics::RaycastNonAlloc(ray, std::span<RaycastHit>(buffer), range, mask);
  // Most steps meet nothing: the shooter and the vehicle it sits in are looked up only for a hit
  // that needs them.
  if (count == 0) return false;
  Actor* shooter = source.get();
  Vehicle* ownVehicle = nullptr;
  bool ownVehicleKnown = false;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const RaycastHit& h = buffer[static_cast<size_t>(i)];
    // The first hit may lie exactly at the range limit; later ones must be strictly nearer, so a
    // tie keeps the earlier one.
    if (!h.collider || h.distance > range || (found && h.distance >= range)) continue;
    // A body's movement capsule (the player's) is no target: shots hit the body's hit zones.
    if (dynamic_cast<const CharacterController*>(h.collider)) continue;
    if (shooter) {
      const int layer = LayerOf(h.collider);
      if (Hitbox::IsHitboxLayer(layer)) {
        Hitbox* zone = h.collider->GetComponent<Hitbox>();
        if (zone && zone->parent.get() == shooter) continue;
      }
      if (layer == VEHICLE_LAYER) {
        // The lookup is done at most once per cast, even if several vehicle colliders were hit.
        if (!ownVehicleKnown) {
          ownVehicle = VehicleOf(shooter);
          ownVehicleKnown = true;
        }
        if (ownVehicle && !ownVehicle->canFireAtOwnVehicle && h.collider->GetComponentInParent<Vehicle>() == ownVehicle)
          continue;
      }
    }
    hit = h;
    range = h.distance;
    found = true;
  }
  return found;
}

// ---- Hits ----------------------------------------------------------------------------------------

Projectile::HitResult Projectile::ResolveHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  countsAsHit = false;
  // An exception from damage code ends this shot and is logged instead of spreading into the frame
  // loop.
  try {
    return HandleHit(ray, hit, countsAsHit);
  } catch (const std::exception& e) {
    Log::Exception(e, "a projectile hit");
  } catch (...) {
    Log::Exception("a projectile hit");
  }
  // The handler may have thrown after its own cleanup; the test keeps the projectile from being
  // returned to the pool twice.
  if (inFlight_) Cleanup(true);
  return HitResult::StopNoDecal;
}

// Destructibles come first, then hit zones, vehicles and the physical push, and last the decision
// to stop. The None returns happen before any hit zone damage and without a cleanup, because the
// shot flies on in those cases.
Projectile::HitResult Projectile::HandleHit(const Ray& ray, const RaycastHit& firstHit, bool& countsAsHit) {
  countsAsHit = false;
  RaycastHit hit = firstHit;
  // The pierced collider is disabled for one cast so that the ray finds what lies behind it. If
  // nothing does, the pierced collider itself remains the hit.
  if (configuration.piercing && hit.collider && hit.collider->CompareTag("Piercable")) {
    Collider* pierced = hit.collider;
    pierced->SetEnabled(false);
    RaycastHit behind;
    if (Physics::Raycast(hit.point, ray.direction(), behind, PIERCING_RANGE, hitMask)) hit = behind;
    pierced->SetEnabled(true);
  }
  Collider* collider = hit.collider;
  Destructible* destructible = collider->GetComponent<Destructible>();
  if (destructible && CanDealImpactDamage()) {
    const DestructibleHitResult result = HitDestructible(*destructible);
    // A shattered object no longer blocks the shot, so none of the later stages run for it.
    if (result == DestructibleHitResult::Stutter) return HitResult::Stutter;
    if (result == DestructibleHitResult::HitIndicator) countsAsHit = true;
  }
  Rigidbody* body = hit.rigidbody ? hit.rigidbody : collider->attachedRigidbody();
  const bool bareSurface = body == nullptr && destructible == nullptr;
  const int layer = LayerOf(collider);
  Actor* shooter = source.get();
  const bool shooterIsAI = shooter && shooter->aiControlled;

  if (Hitbox::IsHitboxLayer(layer)) {
    if (Hitbox* zone = collider->GetComponent<Hitbox>()) {
      Hurtable* owner = zone->parent.get();
      Actor* ownerActor = dynamic_cast<Actor*>(owner);
      // A bot's shot passes through teammates close to its start, so soldiers standing together do
      // not hit each other.
      if (shooterIsAI && owner && owner->team == shooter->team && travelDistance < MIN_AI_FRIENDLY_FIRE_DISTANCE)
        return HitResult::None;
      if ((!shooter || shooterIsAI) && ownerActor && ownerActor->HeroArmorIgnoresDamage())
        return HitResult::None;
      if (ownerActor && shooter)
        if (Vehicle* v = VehicleOf(shooter); v && v->SeatsActor(ownerActor)) return HitResult::None;
      if (CanDealImpactDamage()) {
        Hitbox::ProjectileHitInfo info;
        info.source = shooter;
        info.damage = Damage();
        info.balanceDamage = BalanceDamage();
        info.piercing = configuration.piercing;
        info.forward = velocity.normalized();
        info.impactForce = configuration.impactForce;
        countsAsHit = zone->ProjectileHit(info, hit.point);
      }
    }
  }

  bool vehicleHit = false, anySeatsTaken = false;
  // A destructible part of a vehicle was dealt with as a destructible above.
  if (layer == VEHICLE_LAYER && !dynamic_cast<VehicleDestructibleHitbox*>(destructible)) {
    Vehicle* vehicle = collider->GetComponentInParent<Vehicle>();
    // A collider on the vehicle layer without a vehicle above it just stops the shot, with no
    // damage or push.
    if (!vehicle) {
      Cleanup(true);
      return HitResult::StopNoDecal;
    }
    vehicleHit = true;
    anySeatsTaken = vehicle->AnySeatsTaken();
    if (vehicle->IsDamagedByRating(armorDamage)) {
      // A living vehicle counts as a hit even when this projectile deals no impact damage itself;
      // a wreck does not.
      if (!vehicle->dead) countsAsHit = true;
      if (CanDealImpactDamage()) vehicle->Damage(shooter, Damage() * vehicle->GetDamageMultiplier(armorDamage));
    }
  }

  if (body) {
    float push = configuration.impactForce;
    if (vehicleHit) {
      // Only the force above the threshold moves a vehicle, scaled by the manned multiplier when
      // any seat is taken. A force at or below the threshold gives no push at all.
      push = configuration.impactForce > VEHICLE_IMPACT_FORCE_THRESHOLD
                 ? (configuration.impactForce - VEHICLE_IMPACT_FORCE_THRESHOLD) *
                       (anySeatsTaken ? MANNED_VEHICLE_IMPACT_FORCE_MULTIPLIER : 1.0f)
                 : 0.0f;
    }
    if (push > 0.0f) body->AddForceAtPosition(velocity.normalized() * push, hit.point, ForceMode::Impulse);
  }

  // Near its start a bot's shot goes on past whatever it met, after the effects above were
  // applied, so geometry right in front of the shooter does not stop it.
  if (firedByAI && travelDistance < AI_IGNORE_GEOMETRY_DISTANCE) return HitResult::Stutter;

  // FrameStep returns early once a flight has ended, so a shot that strikes while still
  // approaching gets its flyby here.
  if (!firedByPlayer && configuration.makesFlybySound && travellingTowardsPlayer) PlayFlyby(hit.point, configuration.flybyPitch);

  Cleanup(true);
  return bareSurface ? HitResult::Stop : HitResult::StopNoDecal;
}

Projectile::DestructibleHitResult Projectile::HitDestructible(Destructible& destructible) {
  // Shattering is tested first and replaces ordinary damage.
  if (destructible.IsShatteredByRating(armorDamage)) {
    destructible.Shatter();
    return DestructibleHitResult::Stutter;
  }
  if (destructible.IsDamagedByRating(armorDamage))
    destructible.Damage(source.get(), Damage() * destructible.GetDamageMultiplier(armorDamage));
  const auto* part = dynamic_cast<const VehicleDestructibleHitbox*>(&destructible);
  // A part of a dead vehicle, or of none, shows no hit indicator; a plain destructible is not
  // restricted by this.
  const bool vehicleAlive = !part || (part->vehicle && !part->vehicle->dead);
  return destructible.showHitIndicator && vehicleAlive ? DestructibleHitResult::HitIndicator
                                                       : DestructibleHitResult::Default;
}

void Projectile::PlayFlyby(const Vector3& point, float pitch) {
  Actor* player = PlayerActor();
  FpsActorController* listener = FpsActorController::instance.get();
  if (!player || !listener) return;
  if (Vector3::Distance(point, player->Position()) < PASS_PLAYER_MAX_SOUND_DISTANCE) listener->BulletFlyby(point, pitch);
}

void Projectile::Cleanup(bool hit) {
  (void)hit;
  // The flight is ended before the pool receives the projectile.
  EndFlight();
  ProjectilePoolManager::CleanupProjectile(this);
}

void Projectile::AddImpactDecal(const RaycastHit& hit) {
  DecalManager::AddDecal(hit.point, hit.normal, configuration.impactDecalSize, DecalManager::DecalType::Impact);
}

// Without a curve the damage stays constant. Otherwise the curve is read at the fraction of
// dropoffEnd travelled: 150 of 300 units reads it at 0.5. A dropoffEnd of zero reads the start of
// the curve instead of dividing by zero.
float Projectile::DropOffFactor() const {
  const AnimationCurve& curve = configuration.damageDropOff;
  if (curve.length() == 0) return 1.0f;
  return curve.Evaluate(configuration.dropoffEnd != 0.0f ? travelDistance / configuration.dropoffEnd : 0.0f);
}

float Projectile::Damage() const { return DropOffFactor() * configuration.damage; }
float Projectile::BalanceDamage() const { return DropOffFactor() * configuration.balanceDamage; }

}  // namespace fp
