/*
 * Steps a fuzed shell and sets it off near a target or at the end of its range. After the base
 * step FrameStep first checks the distance flown, then tests vehicles other than the shooter's own
 * and, if the allowed types include infantry, living soldiers. The first ProximityTest that fires
 * ends the step.
 */
#include "weapons/proximity_fuze_projectile.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "vehicles/seat.h"

namespace fp {

namespace {

// The hit marker for a blast that hurt something, when the shot is a player's.
void MarkHit(bool hitAnything, const Actor* source) {
  if (hitAnything && source && !source->aiControlled) IngameUi::Hit();
}

}  // namespace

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
  // The base step may already have ended the flight, and a finished shell must not explode again.
  if (!enabled() || !InFlight()) return;
  if (travelDistance > autoExplodeDistance) {
    const Vector3 dir = velocity.normalized();
    // With the defaults the burst lands up to 15 m before or beyond the shell's position.
    const Vector3 point = transform()->position() + dir * (Random::Range(-1.0f, 1.0f) * distanceWobbleGain * detonationDistance);
    transform()->SetPosition(point);
    MarkHit(Explode(point, dir), source.get());
    return;
  }
  Actor* shooter = source.get();
  Seat* seat = shooter ? shooter->seat.get() : nullptr;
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
  // The tested segment runs one frame back and one frame ahead: at 300 m/s and 0.02 s it reaches 6
  // m either way, with t = 0.5 at the shell.
  const Vector3 s = transform()->position() - velocity * dt;
  const Vector3 e = s + velocity * (2.0f * dt);
  const float t = SMath::LineSegmentVsPointClosestT(s, e, target);
  // A closest point at either end does not count, so a target still farther ahead is left for a
  // later step.
  if (!(t > 0.0f && t < 1.0f)) return false;
  const Vector3 c = s + (e - s) * t;
  const float d = Vector3::Distance(c, target);
  if (!(travelDistance > armDistance && d < detonationDistance)) return false;
  FuzeExplode(c, d);
  return true;
}

}  // namespace fp
