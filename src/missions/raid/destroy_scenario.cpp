/*
 * Runs a sabotage objective around one vehicle that Initialize spawns and locks. Issuing the
 * vehicle's squad order calls C4Order, which chooses a carrier, a target and a throw position and
 * sends him off. Update then waits for his arrival, has him throw and releases him shortly after.
 * A set c4Carrier marks an order in progress, and Update clears it when the throw is over or the
 * carrier is dead.
 */
#include "missions/raid/destroy_scenario.h"

#include <algorithm>
#include <stdexcept>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "ai/squad_order_point.h"
#include "core/extensions.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "missions/raid/raid_dialog.h"
#include "missions/raid/raid_mode.h"
#include "modes/objective_entry.h"
#include "modes/objective_ui.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "vehicles/mortar.h"
#include "vehicles/vehicle.h"
#include "weapons/remote_detonated_projectile.h"

namespace fp {

std::string DestroyScenario::OrderText() {
  std::string s = ORDER_TEXT_FORMAT;
  // The format must contain {0}, since replace throws std::out_of_range when find returns npos.
  s.replace(s.find("{0}"), 3, std::to_string(static_cast<int>(SpecOpsMode::SABOTAGE_VEHICLE_C4_TIMER)));
  return s;
}

VehicleSpawner* DestroyScenario::PickTargetSpawner(const std::vector<Ref<VehicleSpawner>>& spawners) {
  using T = VehicleSpawner::VehicleSpawnType;
  VehicleSpawner* first = nullptr;
  for (const Ref<VehicleSpawner>& ref : spawners) {
    VehicleSpawner* s = ref.get();
    if (!s) continue;
    if (!first) first = s;
    const T t = s->typeToSpawn;
    // These types have no rank among themselves: list order decides, so an Apc listed before a
    // Tank is chosen.
    if (t == T::Tank || t == T::AttackHelicopter || t == T::AttackBoat || t == T::BomberPlane ||
        t == T::TransportHelicopter || t == T::Apc)
      return s;
  }
  return first;
}

Vector3 DestroyScenario::ThrowVelocity(const Vector3& from, const Vector3& target, float gravityY) {
  // The apex is measured from the thrower's height, not from the world origin: from y 2 to y 5
  // gives 4, and from y 5 down to y 2 gives 1.
  const float apex = std::max(from.y, target.y) + 1.0f - from.y;
  if (auto v = Mortar::CalculateProjectileVelocity(from, target, apex, 1.0f, 20.0f, gravityY)) return *v;
  return Vector3(0.0f, 20.0f, 0.0f);
}

void DestroyScenario::Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) {
  SpecOpsScenario::Initialize(mode, spawnPoint);
  VehicleSpawner* spawner = spawnPoint ? PickTargetSpawner(spawnPoint->vehicleSpawners) : nullptr;
  if (!spawner) {
    if (ObjectiveEntry* entry = ObjectiveUi::CreateObjective(NO_VEHICLE_TEXT, SpawnPointObjectivePosition())) {
      objective = entry;
      // targetVehicle stays null on this path, so IsCompletedTest also passes at once.
      entry->SetCompleted();
    }
    return;
  }
  Vehicle* vehicle = spawner->SpawnVehicle();
  if (!vehicle) throw std::runtime_error("Could not spawn vehicle for DestroyScenario");
  targetVehicle = vehicle;
  vehicle->isLocked = true;
  if (SquadOrderPoint* point = vehicle->squadOrderPoint.get()) {
    point->targetText = OrderText();
    point->type = SquadOrderPoint::Type::Custom;
    point->OnIssue = [this] { C4Order(); };
  }
  Transform* lock = vehicle->targetLockPoint ? vehicle->targetLockPoint.get() : vehicle->transform();
  objective = ObjectiveUi::CreateObjective("Destroy " + vehicle->name, lock);
}

bool DestroyScenario::IsCompletedTest() {
  const Vehicle* v = targetVehicle.get();
  return !v || v->dead;
}

bool DestroyScenario::DetectionTest() {
  const Vehicle* v = targetVehicle.get();
  // The vehicle must lose more than a tenth of its health, so with a maximum of 1000 detection
  // starts below 900. A vehicle that no longer exists gives no detection.
  return v && v->health < 0.9f * v->maxHealth;
}

void DestroyScenario::C4Order() {
  Vehicle* vehicle = targetVehicle.get();
  if (!vehicle || vehicle->dead || !specOps || !specOps->C4IsReady()) {
    if (specOps && specOps->dialog) specOps->dialog->OnC4OrderCannotComply();
    return;
  }
  // A living carrier is still busy with the previous order, so a repeated one is ignored.
  if (AiActorController* c = c4Carrier.get(); c && c->actor && !c->actor->dead) return;
  Squad* squad = specOps->attackerSquad.get();
  if (!squad || squad->aiMembers.empty()) return;
  const Vector3 target = vehicle->GetWorldCenterOfMass();
  std::vector<AiActorController*> ais;
  for (const Ref<AiActorController>& ref : squad->aiMembers)
    if (ref && ref->actor) ais.push_back(ref.get());
  if (ais.empty()) return;
  std::sort(ais.begin(), ais.end(), [&](AiActorController* a, AiActorController* b) {
    return (a->actor->Position() - target).sqrMagnitude() < (b->actor->Position() - target).sqrMagnitude();
  });
  AiActorController* carrier = ais.front();
  const Vector3 v = Extensions::ToGround(target - carrier->actor->Position());
  c4Target = target;
  // The first guess stands off from the vehicle's centre by its avoidance radius, on the carrier's
  // side. The ray starts there and runs on towards the vehicle; a hit moves the aim to the struck
  // surface and the throw position to 2 units in front of it.
  c4ThrowPosition = target - v.normalized() * vehicle->GetAvoidanceCoarseRadius();
  RaycastHit hit;
  if (Physics::Raycast(c4ThrowPosition, v.normalized(), hit, 10000.0f, C4_THROW_MASK)) {
    c4Target = hit.point;
    c4ThrowPosition = hit.point - v.normalized() * 2.0f;
  }
  c4Carrier = carrier;
  carrier->OverrideDefaultMovement();
  carrier->Goto(c4ThrowPosition, true);
  c4ApproachTimer.Start();
  c4Thrown = false;
}

void DestroyScenario::ThrowC4() {
  AiActorController* carrier = c4Carrier.get();
  const Vector3 from = carrier->actor->CenterPosition();
  const Quaternion rotation = Quaternion::LookRotation(c4Target - from);
  RemoteDetonatedProjectile* charge = specOps->SpawnC4(from, rotation, targetVehicle.get(), carrier->actor.get());
  if (charge) {
    // The arc has to be solved with the gravity this charge falls under, so its own multiplier
    // goes in first.
    const float g = charge->configuration.gravityMultiplier * Physics::gravity().y;
    charge->velocity = ThrowVelocity(from, c4Target, g);
  }
}

void DestroyScenario::Update() {
  SpecOpsScenario::Update();
  AiActorController* carrier = c4Carrier.get();
  if (!carrier) return;
  // Dropping a dead carrier here also protects ThrowC4, which uses his actor without checking it.
  if (!carrier->actor || carrier->actor->dead) {
    c4Carrier = nullptr;
    return;
  }
  // Having no path is read as having arrived. The timer started by C4Order holds this back for a
  // second, so a path that is not ready yet is not mistaken for arrival.
  if (carrier->HasPath() || !c4ApproachTimer.TrueDone()) return;
  // The throw and the release happen in separate updates, which keeps the carrier under the
  // movement override for at least half a second after throwing.
  if (!c4Thrown) {
    c4Thrown = true;
    ThrowC4();
    c4ThrowTimer.Start();
  } else if (c4ThrowTimer.TrueDone()) {
    carrier->ReleaseDefaultMovementOverride();
    c4Carrier = nullptr;
  }
}

}  // namespace fp
