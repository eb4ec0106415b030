// Every blast of the game: ActorManager::Explode and the queries about the most recent one.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "core/game_manager.h"
#include "core/smath.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/render/camera.h"
#include "mods/mod_manager.h"
#include "player/fps_actor_controller.h"
#include "scripting/vornscript_manager.h"
#include "vehicles/vehicle.h"
#include "weapons/muzzle_flash_manager.h"
#include "world/water_level.h"

namespace fp {
namespace {

// Applies blasts to actors and vehicles and answers questions about the latest one. Explode stores
// the blast in the manager, tells listeners and scripts, creates splash and light, then passes
// nearby actors to ExplodeOnActor and damages vehicles itself. EvaluateLastExplosionDamage works
// from that stored record, so it describes the newest blast, which may be one set off by a
// listener. Candidates are held as references and checked again before use, because handling one
// may destroy another, and a failure in one goes to ReportFailure while the rest are still
// handled.
constexpr float FEET_RAY_HEIGHT = 0.05f;
constexpr float BOT_HEAD_RAY_HEIGHT = 0.5f;
// Applied to the falloff value, so a teammate's push is halved along with the balance damage.
constexpr float FRIENDLY_BALANCE_FACTOR = 0.5f;
constexpr float FRIENDLY_HEALTH_FACTOR = 0.2f;
constexpr float DEEPEST_SPLASH = 5.0f;
constexpr float LOWER_WATER_PROBE = 0.2f;
constexpr float BLOOD_EXPLOSION_OFFSET = 0.3f;

// The cover rays' upper end: a bot's centre raised 0.5 m, the player's first-person camera.
Vector3 HeadPoint(Actor& a) {
  // A player without this controller type or without a camera falls through to the raised centre
  // used for bots.
  if (!a.aiControlled)
    if (auto* pc = dynamic_cast<FpsActorController*>(a.controller.get()))
      if (Camera* cam = pc->fpCamera.get()) return cam->transform()->position();
  return a.CenterPosition() + Vector3(0.0f, BOT_HEAD_RAY_HEIGHT, 0.0f);
}

bool Blocked(const Vector3& from, const Vector3& to) {
  return Physics::Linecast(from, to, ActorManager::EXPLOSION_BLOCKING_MASK, QueryTriggerInteraction::Ignore);
}

// Hurts one candidate; returns whether it counts as hit. Exceptions go to the caller.
bool ExplodeOnActor(Actor& actor, Actor* source, int sourceTeam, const Vector3& point,
                    const ActorManager::ExplosionConfiguration& c, bool reduceFriendlyDamage) {
  const Vector3 delta = actor.CenterPosition() - point;
  const float dist = delta.magnitude();
  // Comes before the range check so that living bots too far away to be hurt are still alerted.
  if (dist < ActorManager::EXPLOSION_ALERT_RANGE && !actor.dead)
    if (auto* bot = dynamic_cast<AiActorController*>(actor.controller.get())) bot->SetAlert();
  if (dist > std::max(c.damageRange, c.balanceRange)) return false;
  // Each range has its own curve, and the clamp holds the shorter one at its end. With a damage
  // range of 6, a balance range of 9 and a distance of 7.5, health uses the curve at 1 and balance
  // at about 0.83.
  const float h = c.damageFalloff.Evaluate(Mathf::Clamp01(dist / c.damageRange));
  float b = c.balanceFalloff.Evaluate(Mathf::Clamp01(dist / c.balanceRange));
  const bool friendly = reduceFriendlyDamage && actor.team == sourceTeam;
  if (friendly) b *= FRIENDLY_BALANCE_FACTOR;
  const Vector3 direction = delta.normalized();
  const Vector3 push = direction * c.force * b;
  // Bodies are only pushed and do not count as hit, so a blast that reaches nothing but corpses
  // makes Explode return false.
  if (actor.dead) {
    actor.ApplyRigidbodyForce(push);
    return false;
  }
  // Cover needs both rays blocked, the one to the feet and the one to the head; a single open ray
  // means full damage. The feet ray ends slightly above the ground so that the floor itself does
  // not block it.
  const bool inCover = Blocked(point, actor.Position() + Vector3(0.0f, FEET_RAY_HEIGHT, 0.0f)) &&
                       Blocked(point, HeadPoint(actor));
  if (inCover) {
    // Cover removes the health damage but lets capped balance damage and the push through, and the
    // actor still counts as hit.
    actor.Damage(source, 0.0f, Mathf::Clamp(b * c.balanceDamage, 0.0f, ActorManager::MAX_BALANCE_DAMAGE_THROUGH_WALL),
                 true, false, false, actor.CenterPosition(), direction, push, true);
  } else {
    float health = h * c.infantryDamageMultiplier * c.damage;
    // A base damage of 100 at falloff 0.5 with an infantry multiplier of 1 gives 50, of which a
    // teammate takes 10.
    if (friendly) health *= FRIENDLY_HEALTH_FACTOR;
    actor.Damage(source, health, b * c.balanceDamage, true, false, false, actor.CenterPosition(), direction, push,
                 true);
  }
  return true;
}

// Logs a failure inside a blast and hands it to the mod exception handler (content may have
// raised it); `what` names a failure of unknown type.
void ReportFailure(std::exception_ptr failure, const char* what) {
  // Rethrowing is the way to learn the type behind an exception_ptr: a std::exception is reported
  // with its own message, anything else with the given text.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Log::Exception(e, "Explosion");
    ModManager::HandleModException(e);
  } catch (...) {
    Log::Exception(std::string("Explosion: ") + what);
    ModManager::HandleModException(what);
  }
}

}  // namespace

// Returns true if a living actor was within reach, even behind cover, or a vehicle was damaged.
// The record is written before the listeners run, so they can already call
// EvaluateLastExplosionDamage for this blast.
bool ActorManager::Explode(Actor* source, const Vector3& point, const ExplosionConfiguration& c,
                           ArmorRating damageRating, bool reduceFriendlyDamage) {
  ActorManager* m = instance.get();
  if (!m) return false;
  m->lastExplosionSource = source;
  m->lastExplosionPoint = point;
  m->lastExplosionConfiguration = c;
  m->lastExplosionDamageRating = damageRating;
  // Listeners may explode again (overwriting the record) or destroy things: the blast works on
  // its own copy of the configuration.
  const ExplosionConfiguration config = c;

  // A failing listener, script or candidate is reported and the blast goes on with the rest.
  m->OnExplosion.InvokeGuarded([](std::exception_ptr failure) { ReportFailure(failure, "an explosion listener failed"); },
                               source, point, config, damageRating);
  VornscriptManager::events().onExplosion.Invoke(point, config.damageRange, source);

  // Includes the alert range because ExplodeOnActor also alerts bots that the blast cannot hurt.
  const float searchRange = std::max({config.damageRange, config.balanceRange, EXPLOSION_ALERT_RANGE});
  std::vector<Ref<Actor>> candidates;
  for (Actor* a : ActorsInRange(point, searchRange)) candidates.emplace_back(a);
  // With no source the team is -1, so no actor of team 0 or 1 is treated as friendly.
  const int sourceTeam = source ? source->team : -1;

  // A splash at the surface above a blast that is in the water, or just above it.
  float depth = 0.0f;
  Vector3 probe = point;
  bool wet = WaterLevel::IsInWater(probe, depth);
  if (!wet) {
    probe = point - Vector3(0.0f, LOWER_WATER_PROBE, 0.0f);
    wet = WaterLevel::IsInWater(probe, depth);
  }
  // Adding the depth to the probe that was in the water gives the surface. With water at height 0
  // and a blast at 0.1, the lower probe lies at -0.1 with depth 0.1, and the splash appears at 0.
  // From a depth of 5 on there is none.
  if (wet && depth < DEEPEST_SPLASH) GameManager::CreateSplashEffect(true, probe + Vector3(0.0f, depth, 0.0f));

  // Both limits must be exceeded, so a wide but weak blast gives no light flash.
  if (config.damageRange > 3.0f && config.damage > 50.0f) {
    Actor* player = m->player.get();
    const float distance = player ? Vector3::Distance(player->Position(), point) : 0.0f;
    MuzzleFlashManager::RegisterLightFlash(point, distance, source && !source->aiControlled,
                                           MuzzleFlashManager::RANGE_EXPLOSION);
  }

  bool hit = false;
  for (const Ref<Actor>& ref : candidates) {
    Actor* actor = ref.get();
    if (!actor) continue;  // destroyed by an earlier candidate's handling
    try {
      if (ExplodeOnActor(*actor, source, sourceTeam, point, config, reduceFriendlyDamage)) hit = true;
    } catch (...) {
      ReportFailure(std::current_exception(), "an actor failed while an explosion hurt it");
    }
  }

  // A snapshot: a damaged vehicle may register or drop vehicles.
  const std::vector<Ref<Vehicle>> vehicles = m->vehicles;
  for (const Ref<Vehicle>& ref : vehicles) {
    Vehicle* vehicle = ref.get();
    if (!vehicle || !vehicle->gameObject()->activeInHierarchy()) continue;
    try {
      if (!vehicle->IsDamagedByRating(damageRating)) continue;
      const float distance = Vector3::Distance(vehicle->transform()->position(), point);
      // Distance runs to the vehicle's origin, and a vehicle exactly at the damage range is
      // spared. Cover, the infantry multiplier and the friendly reduction play no part for
      // vehicles.
      if (distance >= config.damageRange) continue;
      vehicle->Damage(source, config.damageFalloff.Evaluate(Mathf::Clamp01(distance / config.damageRange)) * config.damage);
      hit = true;
    } catch (...) {
      ReportFailure(std::current_exception(), "a vehicle failed while an explosion hurt it");
    }
  }
  return hit;
}

// Calculates what the latest blast would do at a point without hurting anyone. It casts one ray to
// that point and leaves out the infantry multiplier and the friendly reduction, so the result can
// differ from what an actor there took. Before the first blast it returns a default result.
WDamageInfo ActorManager::EvaluateLastExplosionDamage(const Vector3& point, bool ignoreCover) {
  WDamageInfo info;
  ActorManager* m = instance.get();
  if (!m || !m->lastExplosionConfiguration) return info;
  const ExplosionConfiguration& c = *m->lastExplosionConfiguration;
  const Vector3 delta = point - m->lastExplosionPoint;
  const float dist = delta.magnitude();
  // There is no range cut here: beyond the range the curve's end value applies, and a negative
  // curve value is raised to 0.
  const float h = std::max(c.damageFalloff.Evaluate(Mathf::Clamp01(dist / c.damageRange)), 0.0f);
  const float b = std::max(c.balanceFalloff.Evaluate(Mathf::Clamp01(dist / c.balanceRange)), 0.0f);
  if (ignoreCover || !Blocked(m->lastExplosionPoint, point)) {
    info.healthDamage = h * c.damage;
    info.balanceDamage = b * c.balanceDamage;
  } else {
    info.healthDamage = 0.0f;
    info.balanceDamage = Mathf::Clamp(b * c.balanceDamage, 0.0f, MAX_BALANCE_DAMAGE_THROUGH_WALL);
  }
  info.isSplashDamage = true;
  info.isPiercing = false;
  info.isScripted = false;
  info.point = point;
  info.direction = delta.normalized();
  info.impactForce = info.direction * c.force * b;
  return info;
}

void ActorManager::CreateBloodExplosion(const RaycastHit& hit) {
  ActorManager* m = instance.get();
  if (!m) return;
  if (GameObject* look = m->genericExplosionPrefab.get())
    Instantiate(look, hit.point, SMath::LookRotationRespectUp(Vector3::forward(), hit.normal));
  // The offset along the normal lifts the blast off the surface that was hit, so its cover rays do
  // not start right on it. It goes off even without a prefab to show.
  Explode(nullptr, hit.point + hit.normal * BLOOD_EXPLOSION_OFFSET, m->bloodExplosion, ArmorRating::AntiTank,
          false);
}

void ActorManager::MakeActorsFleeFrom(const Vector3& point, float range, float fleeTime, float diveRadius,
                                      bool requireFacing) {
  ActorManager* m = instance.get();
  if (!m) return;
  const std::vector<Ref<Actor>> registered = m->actors;
  for (const Ref<Actor>& ref : registered) {
    Actor* a = ref.get();
    if (!a || a->dead || a->fallenOver || !a->aiControlled) continue;
    auto* bot = dynamic_cast<AiActorController*>(a->controller.get());
    if (!bot) continue;
    // For a unit facing direction, 0.65 means the point must lie within about 49 degrees of where
    // the bot looks: at 60 degrees the product is 0.5 and the bot is skipped.
    if (requireFacing && Vector3::Dot((point - a->Position()).normalized(), bot->FacingDirection()) <= 0.65f) continue;
    if (Vector3::Distance(a->Position(), point) < range) bot->FleeAndDiveFrom(point, fleeTime, diveRadius);
  }
}

}  // namespace fp
