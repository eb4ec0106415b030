/*
 * Runs the life of one defended spawn point, from spawning its squad to noticing that the squad is
 * gone. Initialize has to come first, since it stores the mode and the point and fills the squad
 * that Update works on. Each Update then moves the squad along: an alert is answered once by
 * AlertReaction, a lasting alert may bring a flare, and a finished objective eventually releases
 * the squad to roam. The two handled flags make the alert and area-clear reactions happen a single
 * time.
 */
#include "missions/raid/raid_scenario.h"

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/order.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "modes/objective_entry.h"
#include "modes/spawn_point.h"
#include "missions/raid/raid_dialog.h"
#include "missions/raid/raid_mode.h"

namespace fp {

int SpecOpsScenario::BaseDefenderCount(int difficulty) {
  if (difficulty <= 0) return 3;
  if (difficulty == 1) return 4;
  return 6;
}

int SpecOpsScenario::DefenderCount(int difficulty, RandomGenerator& random) {
  // The upper bound is exclusive, so normal difficulty gives 4 or 5 defenders.
  return BaseDefenderCount(difficulty) + random.Range(0, 2);
}

bool SpecOpsScenario::CompleteObjective() {
  const bool completed = SpecOpsObjective::CompleteObjective();
  // Update waits for this timer before it lets the defenders roam.
  if (completed) roamTimer.Start();
  return completed;
}

void SpecOpsScenario::Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) {
  // Stored before SpawnActors runs, which reads specOps to create the defenders; without a mode
  // none are created.
  specOps = mode;
  spawn = spawnPoint;
  SpawnActors(spawnPoint, mode ? mode->defendingTeam : 1, DefenderCount(mode ? mode->difficulty : 1, Random::Shared()));
}

void SpecOpsScenario::SpawnActors(SpawnPoint* spawnPoint, int team, int count) {
  const GameModeParameters* p = GameManager::GameParameters();
  const bool night = p && p->nightMode;
  std::vector<Actor*> spawned;
  for (int i = 0; i < count; ++i) {
    Actor* a = specOps ? specOps->CreateDefender(team) : nullptr;
    if (!a) continue;
    actors.emplace_back(a);
    a->SpawnAt(spawnPoint->RandomSpawnPointPosition(), Quaternion::identity(), specOps ? specOps->GetLoadout(a) : nullptr);
    if (auto* ai = dynamic_cast<AiActorController*>(a->controller.get())) {
      ai->modifier.maxDetectionDistance = SpecOpsMode::DetectionDistance(night, false);
      ai->ActivateSlowTargetDetection(SpecOpsMode::DetectionRate(night, false));
    }
    spawned.push_back(a);
  }
  auto order = std::make_shared<Order>(Order::OrderType::PatrolBase, spawnPoint, spawnPoint, true);
  if (!spawned.empty()) {
    Squad* s = Squad::CreateFromActors(spawned, spawnPoint, order, nullptr, 0.0f);
    // Holds the squad at its point until Update sets the flag again for roaming.
    s->allowRequestNewOrders = false;
    s->SetNotAlert(true, true);
    squad = s;
  }
}

Vector3 SpecOpsScenario::SpawnPointObjectivePosition() const {
  const SpawnPoint* sp = spawn.get();
  return (sp ? sp->transform()->position() : Vector3()) + Vector3(0.0f, OBJECTIVE_MARKER_RAISE, 0.0f);
}

bool SpecOpsScenario::HasBeenDetected() const {
  const Squad* s = squad.get();
  // A missing squad or order counts as detected as well.
  return !s || !s->order || s->order->type != Order::OrderType::PatrolBase;
}

void SpecOpsScenario::AlertReaction() {
  Squad* s = squad.get();
  if (!s) return;
  for (const Ref<AiActorController>& ref : s->aiMembers) {
    AiActorController* ai = ref.get();
    if (!ai) continue;
    ai->modifier.maxDetectionDistance = SpecOpsMode::ALERT_DETECTION_DISTANCE;
    ai->DeactivateSlowTargetDetection();
  }
  s->SetAlert(true);
  // A squad that has already been given some other order keeps it.
  if (s->order && s->order->type == Order::OrderType::PatrolBase)
    s->AssignOrder(std::make_shared<Order>(Order::OrderType::Defend, spawn.get(), spawn.get(), true));
}

void SpecOpsScenario::OnAllDefendersDead() {
  if (specOps && specOps->dialog) specOps->dialog->PlayAreaClearDialog(spawn.get());
}

void SpecOpsScenario::Update() {
  SpecOpsObjective::Update();
  Squad* s = squad.get();
  // An alert raised by DetectionTest further down is handled here on the next update.
  if (s && s->isAlert && !alertHandled) {
    AlertReaction();
    alertHandled = true;
  }
  if (s && s->MemberCount() > 0) {
    if (!s->isAlert) {
      // Restarted on every unalert update, so the 10 seconds run from the last moment the squad
      // was calm.
      alertTimer.Start();
      if (DetectionTest()) s->SetAlert(true);
    } else if (alertTimer.TrueDone() && specOps && !specOps->FlareIsOnCooldown() && s->AnyMemberHasSpottedTarget()) {
      for (const Ref<AiActorController>& ref : s->aiMembers) {
        AiActorController* ai = ref.get();
        // The flare comes from a member that has not spotted a target itself, although some member
        // of the squad must have.
        if (!ai || !ai->actor || ai->HasSpottedTarget()) continue;
        const Vector3 centre = ai->actor->CenterPosition();
        // The shooter needs open sky: any level geometry overhead rules it out and the next member
        // is tried.
        if (!Physics::Raycast(centre, Vector3::up(), Mathf::Infinity, LEVEL_MASK)) {
          specOps->FireFlare(ai->actor.get(), spawn.get());
          break;
        }
      }
    }
    if (!s->allowRequestNewOrders) {
      const ObjectiveEntry* entry = objective.get();
      if (entry && (entry->isCompleted || entry->isFailed) && roamTimer.TrueDone()) {
        // Also closes this block, so the release to roam happens once.
        s->allowRequestNewOrders = true;
        AlertReaction();
        for (const Ref<AiActorController>& ref : s->aiMembers)
          if (ref) ref->modifier.canSprint = false;
        s->RequestNewOrder();
        if (specOps) specOps->OnEnemiesStartRoaming(this);
      }
    }
  } else if (!allDefendersDeadHandled) {
    // Reached with no squad at all too, not only when its members have died.
    allDefendersDeadHandled = true;
    OnAllDefendersDead();
  }
}

}  // namespace fp
