#include "modes/placeholder_game_mode.h"

#include <cstdio>
#include <map>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "modes/capture_point.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

namespace {

// The ground under a map point (level geometry only), or the point itself when there is none.
Vector3 OnGround(float x, float z) {
  RaycastHit hit;
  Physics::SyncTransforms();
  if (Physics::Raycast(Vector3(x, 500.0f, z), Vector3::down(), hit, 1000.0f, 1)) return hit.point;
  return Vector3(x, 0.0f, z);
}

}  // namespace

namespace {

Vector3 LinePlace(int team, int i, int count, float lineDistance) {
  const float side = team == 0 ? -1.0f : 1.0f;
  const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 3.0f;
  return OnGround(x, side * lineDistance);
}

Quaternion LineFacing(int team) { return Quaternion::Euler(0.0f, team == 0 ? 0.0f : 180.0f, 0.0f); }

void LogSpawn(const Actor* a, const Vector3& at) {
  const Weapon* held = a->activeWeapon.get();
  Log::Info("Spawned a soldier of team " + std::to_string(a->team) + " at (" + std::to_string(at.x) + ", " +
            std::to_string(at.y) + ", " + std::to_string(at.z) + "), named " + a->gameObject()->name() +
            ", holding " + (held ? held->gameObject()->name() : std::string("nothing")));
}

}  // namespace

void PlaceholderGameMode::SpawnInLines(const std::vector<std::vector<Actor*>>& teams, float lineDistance) {
  for (size_t team = 0; team < teams.size() && team < 2; ++team) {
    const int count = static_cast<int>(teams[team].size());
    for (int i = 0; i < count; ++i)
      if (Actor* a = teams[team][static_cast<size_t>(i)]) {
        const Vector3 at = LinePlace(static_cast<int>(team), i, count, lineDistance);
        a->SpawnAt(at, LineFacing(static_cast<int>(team)));
        LogSpawn(a, at);
      }
  }
}

std::vector<Actor*> PlaceholderGameMode::SpawnSoldierLines(const std::vector<Ref<GameObject>>& prefabs, int perTeam,
                                                           float lineDistance) {
  std::vector<Actor*> spawned;
  for (int team = 0; team < 2; ++team) {
    GameObject* prefab = static_cast<size_t>(team) < prefabs.size() ? prefabs[static_cast<size_t>(team)].get() : nullptr;
    for (int i = 0; prefab && i < perTeam; ++i) {
      const Vector3 at = LinePlace(team, i, perTeam, lineDistance);
      GameObject* go = Instantiate(prefab, at, LineFacing(team));
      Actor* bot = go ? go->GetComponent<Actor>() : nullptr;
      if (!bot) continue;
      bot->SetTeam(team);
      ActorManager::Register(bot);
      bot->SpawnAt(at, LineFacing(team));
      spawned.push_back(bot);
      LogSpawn(bot, at);
    }
  }
  return spawned;
}

void PlaceholderGameMode::SpawnSoldiers() {
  ActorManager* registry = ActorManager::instance.get();
  std::map<int, std::vector<Actor*>> bots;
  if (registry && registry->actorPrefabBlue && registry->actorPrefabRed) {
    bots = registry->CreateDefaultAiActors(false);
    SpawnInLines({bots[0], bots[1]}, lineDistance);
  } else {
    for (Actor* a : SpawnSoldierLines(botPrefabs, botsPerTeam, lineDistance)) bots[a->team].push_back(a);
  }
  // Each side's bots form squads that set out from the side's nearest base and ask the order
  // manager for their orders on their first update.
  for (int team = 0; team < 2; ++team) {
    const std::vector<Actor*>& list = bots[team];
    if (list.empty()) continue;
    SpawnPoint* base = ActorManager::ClosestSpawnPointOwnedBy(list.front()->Position(), team);
    CreateAiSquads(list, squadSize, base);
  }
  if (FpsActorController* player = FpsActorController::instance.get())
    if (Actor* actor = player->actor.get()) {
      const float side = actor->team == 1 ? 1.0f : -1.0f;
      const Vector3 at = OnGround(0.0f, side * (lineDistance + 4.0f));
      actor->SpawnAt(at, Quaternion::Euler(0.0f, actor->team == 1 ? 180.0f : 0.0f, 0.0f));
    }
  const size_t blue = ActorManager::ActorsOnTeam(0).size(), red = ActorManager::ActorsOnTeam(1).size();
  std::printf("soldiers: team 0 %zu, team 1 %zu\n", blue, red);
  std::fflush(stdout);
  Log::Info("Soldiers per team: " + std::to_string(blue) + " and " + std::to_string(red));
}

CapturePoint* PlaceholderGameMode::SendToCapturePoint(AiActorController* bot) {
  ActorManager* am = ActorManager::instance.get();
  Actor* a = bot ? bot->actor.get() : nullptr;
  if (!am || !a || a->dead) return nullptr;
  CapturePoint* best = nullptr;
  float bestDistance = 0.0f;
  for (const Ref<SpawnPoint>& sp : am->spawnPoints) {
    auto* cp = dynamic_cast<CapturePoint*>(sp.get());
    if (!cp || cp->owner == a->team) continue;
    const float d = Vector3::Distance(cp->transform()->position(), a->Position());
    if (!best || d < bestDistance) {
      best = cp;
      bestDistance = d;
    }
  }
  if (best) bot->Goto(best->transform()->position());
  return best;
}

int PlaceholderGameMode::SendBotsToCapturePoints() {
  ActorManager* am = ActorManager::instance.get();
  if (!am) return 0;
  int sent = 0;
  for (const Ref<AiActorController>& c : am->aiActorControllers) {
    AiActorController* bot = c.get();
    Actor* a = bot ? bot->actor.get() : nullptr;
    if (!a || a->dead) continue;
    CapturePoint* best = SendToCapturePoint(bot);
    if (!best) continue;
    ++sent;
    Log::Info(a->gameObject()->name() + " heads for " + best->gameObject()->name() + ", " +
              std::to_string(static_cast<int>(Vector3::Distance(best->transform()->position(), a->Position()))) +
              " m away");
  }
  return sent;
}

void PlaceholderGameMode::CrewVehicles() {
  ActorManager* am = ActorManager::instance.get();
  if (!am) return;
  // A free bot near an empty vehicle walks to it and gets in (the vehicle routine boards it).
  for (const Ref<Vehicle>& ref : am->vehicles) {
    Vehicle* v = ref.get();
    if (!v || v->isTurret || v->dead || v->stuck || v->HasDriver() || v->reservedSeats > 0) continue;
    AiActorController* nearest = nullptr;
    float nearestDistance = VEHICLE_CREW_RANGE;
    for (const Ref<AiActorController>& c : am->aiActorControllers) {
      AiActorController* bot = c.get();
      const Actor* a = bot ? bot->actor.get() : nullptr;
      if (!a || a->dead || a->seat || bot->targetVehicle) continue;
      const float d = Vector3::Distance(a->Position(), v->transform()->position());
      if (d < nearestDistance) {
        nearest = bot;
        nearestDistance = d;
      }
    }
    if (!nearest) continue;
    nearest->GotoAndEnterVehicle(v);
    Log::Info(nearest->actor->gameObject()->name() + " goes for the " + v->name);
  }
  // A seated driver with nowhere to go drives to the nearest capture point its team does not own.
  for (const Ref<AiActorController>& c : am->aiActorControllers) {
    AiActorController* bot = c.get();
    if (!bot || !bot->driving || bot->HasPath() || bot->waitingForPath || bot->hasFlightWaypoint) continue;
    const Vehicle* v = bot->SeatedVehicle();
    if (!v || v->isTurret) continue;
    if (CapturePoint* cp = SendToCapturePoint(bot))
      Log::Info(bot->actor->gameObject()->name() + " drives the " + v->name + " towards " + cp->gameObject()->name());
  }
}

void PlaceholderGameMode::StartGame() {
  // The level's own layout of owners.
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : am->spawnPoints)
      if (sp) sp->SetOwner(static_cast<int>(sp->defaultOwner), true);
  SpawnSoldiers();
  SendBotsToCapturePoints();
  sentFrom_.clear();
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<AiActorController>& c : am->aiActorControllers)
      if (c && c->actor && (c->HasPath() || c->waitingForPath)) sentFrom_.emplace_back(c->actor, c->actor->Position());
  started_ = true;
  respawnWaveAction.StartLifetime(RespawnInterval());
  frames_ = 0;
  if (winAfterFrames < 0) Log::Info("Placeholder game mode: the match goes on until the program ends");
  else
    Log::Info("Placeholder game mode: team " + std::to_string(winningTeam) + " wins after " +
              std::to_string(winAfterFrames) + " frames");
}

float PlaceholderGameMode::RespawnInterval() {
  GameManager* gm = GameManager::instance.get();
  return Mathf::Clamp(static_cast<float>(gm ? gm->gameModeParameters.respawnTime : 5), 1.0f, 120.0f);
}

bool PlaceholderGameMode::RespawnPlayer() {
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  if (!actor || !actor->dead || !player->readyToSpawn) return false;
  SpawnPoint* point = player->SelectedSpawnPoint();
  if (!point || point->owner != actor->team) return false;
  player->readyToSpawn = false;
  const Vector3 at = point->GetSpawnPosition();
  actor->SpawnAt(at, point->transform()->rotation());
  LogSpawn(actor, at);
  return true;
}

void PlaceholderGameMode::PrintSquads() {
  for (int team = 0; team < 2; ++team) {
    const std::vector<Ref<Squad>>& squads = ActorManager::GetSquadsOnTeam(team);
    std::printf("squads: team %d %zu\n", team, squads.size());
    for (const Ref<Squad>& s : squads)
      if (s) std::printf("  squad %d (%d members): %s\n", s->number, s->MemberCount(), s->CurrentOrderString().c_str());
  }
  std::fflush(stdout);
}

void PlaceholderGameMode::Update() {
  if (started_ && respawnWaveAction.TrueDone()) {
    RespawnPlayer();
    respawnWaveAction.StartLifetime(RespawnInterval());
  }
  if (started_ && !ended_ && ++crewFrames_ >= VEHICLE_CREW_INTERVAL_FRAMES) {
    crewFrames_ = 0;
    CrewVehicles();
  }
  if (!started_ || ended_ || winAfterFrames < 0) return;
  if (++frames_ < winAfterFrames) return;
  ended_ = true;
  PrintSquads();
  if (!sentFrom_.empty()) {
    float walked = 0.0f;
    for (const auto& [actor, from] : sentFrom_)
      if (const Actor* a = actor.get()) walked += Vector3::Distance(a->Position(), from);
    std::printf("bots walked %.1f m on average towards their capture points\n", walked / static_cast<float>(sentFrom_.size()));
    std::fflush(stdout);
  }
  // Stands in for the victory screen: no play-on, and the victory camera ends at once.
  if (GameManager::OnWin(winningTeam, false)) GameManager::OnGameEnded();
}

}  // namespace fp
