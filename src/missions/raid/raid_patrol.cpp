/*
 * Builds a patrol from a route, puts its squad into the level and steers it by swapping squad
 * orders. The constructor fixes the route, start and heading, Spawn creates the soldiers there,
 * and Update then runs the rest. The squad holds the looping patrol order until a flare replaces
 * it with a move order, after which it waits and goes back to its route. Spotting a target
 * replaces either with an attack, and isEngaging then blocks later flares.
 */
#include "missions/raid/raid_patrol.h"

#include <algorithm>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "modes/objective_ui.h"
#include "modes/objective_entry.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
#include "player/fps_actor_controller.h"
#include "missions/raid/raid_mode.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

// Rotating keeps the cyclic order, so the direction of travel survives. With squared distances 4,
// 9, 9, 1 for A, B, C, D the strict comparison keeps B, giving B, C, D, A.
std::vector<Vector3> SpecOpsPatrol::RotateToStartFarthest(std::vector<Vector3> w, const Vector3& from) {
  if (w.empty()) return w;
  size_t far = 0;
  for (size_t i = 1; i < w.size(); ++i)
    if ((w[i] - from).sqrMagnitude() > (w[far] - from).sqrMagnitude()) far = i;
  std::rotate(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(far), w.end());
  return w;
}

const char* SpecOpsPatrol::ObjectiveText(PathfindingBox::Type type) {
  switch (type) {
    case PathfindingBox::Type::Infantry: return "Neutralize Infantry Patrol";
    case PathfindingBox::Type::Car: return "Neutralize Vehicle Patrol";
    case PathfindingBox::Type::Boat: return "Neutralize Boat Patrol";
  }
  return "Neutralize Patrol";
}

// The mode's attackerSpawnPosition must be set before this runs, as the route is rotated only
// here; without a mode the distance is taken from the origin.
SpecOpsPatrol::SpecOpsPatrol(PathfindingBox::Type t, const std::vector<Vector3>& route, SpecOpsMode* mode) : type(t) {
  specOps = mode;
  waypoints = route;
  if (Random::value() < 0.5f) std::reverse(waypoints.begin(), waypoints.end());
  waypoints = RotateToStartFarthest(std::move(waypoints), mode ? mode->attackerSpawnPosition : Vector3());
  patrolOrder = std::make_shared<Order>(Order::OrderType::PatrolWaypoints, nullptr, nullptr, true);
  patrolOrder->SetWaypoints(waypoints);
  if (!waypoints.empty()) spawnPosition = waypoints.front();
  if (waypoints.size() > 1) {
    Vector3 ahead = waypoints[1] - waypoints[0];
    // Height is dropped so the heading stays level on slopes. If the first two points share a
    // ground position, the identity rotation stays.
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() > 1e-6f) spawnRotation = SMath::LookRotationRespectUp(ahead, Vector3::up());
  }
}

SpecOpsPatrol::~SpecOpsPatrol() = default;

void SpecOpsPatrol::Spawn() {
  SpecOpsMode* mode = specOps;
  const int team = mode ? mode->defendingTeam : 1;
  using VT = VehicleSpawner::VehicleSpawnType;
  Vehicle* v = nullptr;
  if (type == PathfindingBox::Type::Car)
    v = VehicleSpawner::SpawnVehicleAt(spawnPosition, spawnRotation, team,
                                       mode && mode->settings.patrolUseApc ? VT::Apc : VT::JeepMachineGun);
  else if (type == PathfindingBox::Type::Boat)
    v = VehicleSpawner::SpawnVehicleAt(spawnPosition, spawnRotation, team,
                                       mode && mode->settings.patrolUseAttackBoat ? VT::AttackBoat : VT::Rhib);
  vehicle = v;
  // No more soldiers than seats: a two-seat vehicle gets 2, a six-seat one 4. Without a vehicle
  // the full 4 go on foot.
  const int count = v ? std::min(SQUAD_SIZE, static_cast<int>(v->seats.size())) : SQUAD_SIZE;
  const GameModeParameters* p = GameManager::GameParameters();
  const bool night = p && p->nightMode;
  // The first seat decides for the whole crew: when it is enclosed, their field-of-view check is
  // skipped.
  const bool enclosed = v && !v->seats.empty() && v->seats.front() && v->seats.front()->enclosed;
  std::vector<Actor*> soldiers;
  for (int i = 0; i < count && mode; ++i) {
    Actor* a = mode->CreateDefender(team);
    if (!a) continue;
    a->SpawnAt(spawnPosition, spawnRotation, mode->GetLoadout(a));
    if (auto* ai = dynamic_cast<AiActorController*>(a->controller.get())) {
      ai->ActivateSlowTargetDetection(SpecOpsMode::DetectionRate(night, true));
      ai->modifier.maxDetectionDistance = SpecOpsMode::DetectionDistance(night, true);
      ai->modifier.ignoreFovCheck = enclosed;
      ai->modifier.canSprint = false;
    }
    soldiers.push_back(a);
  }
  // The squad then stays null, which IsCompletedTest reads as a beaten patrol.
  if (soldiers.empty()) return;
  Squad* s = Squad::CreateFromActors(soldiers, nullptr, patrolOrder, v, 0.0f);
  s->SetRandomFormation();
  // Both flags keep the squad on the orders given here instead of drawing new ones.
  s->allowRequestNewOrders = false;
  s->autoAssignNewOrders = false;
  s->SetNotAlert(true, true);
  if (v) {
    s->EnterVehicle(v);
    s->allowAutoLeaveVehicle = false;
  }
  squad = s;
}

void SpecOpsPatrol::InitializeObjective() {
  objective = ObjectiveUi::CreateObjective(ObjectiveText(type), spawnPosition);
  ObjectiveUi::SortEntries();
}

// Each call makes a fresh order and clears the waiting flag, so a second flare restarts the full
// 10 s wait on arrival.
void SpecOpsPatrol::InvestigateFlare(SpawnPoint* spawnPoint) {
  Squad* s = squad.get();
  if (isEngaging || !s) return;
  investigateOrder = std::make_shared<Order>(Order::OrderType::Move, nullptr, spawnPoint, true);
  s->AssignOrder(investigateOrder);
  s->SetAlert(true);
  waitingAtInvestigation = false;
}

// A null squad also passes, so a row opened before Spawn would complete at the next Update.
bool SpecOpsPatrol::IsCompletedTest() {
  const Squad* s = squad.get();
  return !s || s->MemberCount() == 0;
}

// Warns on crossing inwards: 150 m then 130 m warns once. During the cooldown playerWasNear is
// left unchanged, so afterwards a distance of 140 m or more must be seen before another warning.
bool SpecOpsPatrol::CheckWarning(float d) {
  bool warn = false;
  if (!warningCooldown.TrueDone()) return false;
  const bool near = d < SpecOpsMode::PATROL_ALERT_DISTANCE;
  if (near && !playerWasNear) {
    warn = true;
    warningCooldown.Start();
  }
  playerWasNear = near;
  return warn;
}

void SpecOpsPatrol::Update() {
  SpecOpsObjective::Update();
  Squad* s = squad.get();
  if (!s) return;
  // Comparing the order itself ends this step as soon as a patrol or attack order takes over.
  if (investigateOrder && s->order == investigateOrder) {
    if (s->OrderIsDone()) {
      // The flag starts the timer on the first frame after arrival only; restarting it each frame
      // would never let it finish.
      if (!waitingAtInvestigation) {
        waitingAtInvestigation = true;
        investigateWaitTimer.Start();
      }
      if (investigateWaitTimer.TrueDone()) {
        s->SetNotAlert(true, true);
        s->AssignOrder(patrolOrder);
      }
    }
  }
  if (ObjectiveEntry* entry = objective.get(); entry && !entry->isCompleted) {
    if (s->leader && s->leader->actor) entry->SetWorldTarget(s->leader->actor->CenterPosition());
  }
  // The latch gives the attack order once; without it a new one would be assigned every frame a
  // target is spotted.
  if (!isEngaging && s->AnyMemberHasSpottedTarget() && specOps) {
    isEngaging = true;
    auto attack = std::make_shared<Order>(Order::OrderType::Attack, nullptr, nullptr, true);
    if (Squad* raiders = specOps->attackerSquad.get()) attack->SetTargetSquad(raiders);
    // Undoes the sprint ban set in Spawn, which held the squad to patrol pace.
    for (const Ref<AiActorController>& ai : s->aiMembers)
      if (ai) ai->modifier.canSprint = true;
    s->AssignOrder(attack);
    s->SetAlert(true);
  }
  FpsActorController* player = FpsActorController::instance.get();
  if (specOps && specOps->playerHasControl && specOps->IntroIsDone() && s->MemberCount() > 0 && player &&
      player->actor && warningCooldown.TrueDone()) {
    const float d = (s->LeaderPosition() - player->actor->Position()).magnitude();
    if (CheckWarning(d)) specOps->OnIncomingPatrol(this);
  }
}

}  // namespace fp
