/*
 * Runs a simple match from start to a fixed end. StartGame hands out the spawn points, then
 * SpawnSoldiers creates the bots, groups them into squads and places the player. Bots with a spawn
 * point wait in `pendingSpawns_` until the first Update, while those without one are spawned in
 * lines at once. Update then runs the respawn timer and the frame count that ends the match.
 * `started_` and `ended_` bracket this: Update does nothing before the first or after the second
 * is set.
 */
#include "modes/placeholder_game_mode.h"

#include <algorithm>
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
  // Brings physics up to date with moved transforms, so that the ray meets the level where it
  // stands now.
  Physics::SyncTransforms();
  // The ray runs from height 500 down to -500; ground outside that range is not found and the
  // place falls back to height 0.
  if (Physics::Raycast(Vector3(x, 500.0f, z), Vector3::down(), hit, 1000.0f, 1)) return hit.point;
  return Vector3(x, 0.0f, z);
}

}  // namespace

namespace {

Vector3 LinePlace(int team, int i, int count, float lineDistance) {
  const float side = team == 0 ? -1.0f : 1.0f;
  // Centres the line on x = 0 with 3 m between neighbours: four soldiers stand at -4.5, -1.5, 1.5
  // and 4.5, and a single one at 0.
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
        // The place follows from the index in the list, so a null entry leaves a gap in the line
        // instead of shifting the others.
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
      // The team is set before the bot is registered, spawned and logged; SpawnSoldiers later
      // sorts the returned bots by it.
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
    // The registry's bots spawn squad by squad at their side's points in turn (in lines when the
    // side holds none), set out from there and ask the order manager for their orders.
    bots = registry->CreateDefaultAiActors(false);
    for (int team = 0; team < 2; ++team) {
      std::vector<SpawnPoint*> points;
      // Relies on StartGame having set the owners already; before that, this search would work on
      // stale ones.
      for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
        if (sp && sp->owner == team) points.push_back(sp.get());
      if (points.empty()) {
        // Only this team's list is filled in. The other side has its own pass of the loop and may
        // hold points to spawn at.
        SpawnInLines({team == 0 ? bots[0] : std::vector<Actor*>{}, team == 1 ? bots[1] : std::vector<Actor*>{}},
                     lineDistance);
        if (!bots[team].empty()) CreateAiSquads(bots[team], squadSize, nullptr);
        continue;
      }
      const std::vector<Actor*>& list = bots[team];
      // At least 1, because a step of 0 would never move `first` forward and the loop would not
      // end.
      const size_t size = static_cast<size_t>(std::max(1, squadSize));
      for (size_t first = 0, k = 0; first < list.size(); first += size, ++k) {
        // Points are dealt out in rotation: ten bots in squads of 4 with two points make groups of
        // 4, 4 and 2, at the first, second and first point again.
        SpawnPoint* point = points[k % points.size()];
        const std::vector<Actor*> group(list.begin() + static_cast<std::ptrdiff_t>(first),
                                        list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), first + size)));
        // They come into the match on the first frame, once the vehicles stand at their spawners
        // (soldiers standing there would keep the spawners from placing them).
        for (Actor* a : group) pendingSpawns_.emplace_back(a, point);
        // The squad is formed now, although its members are only spawned at `point` in the first
        // Update.
        CreateAiSquads(group, squadSize, point);
      }
    }
  } else {
    // Bots from the mode's own templates stand in two lines and set out from the nearest base.
    for (Actor* a : SpawnSoldierLines(botPrefabs, botsPerTeam, lineDistance)) bots[a->team].push_back(a);
    for (int team = 0; team < 2; ++team) {
      const std::vector<Actor*>& list = bots[team];
      if (list.empty()) continue;
      // The first bot's position decides the base for the whole side, so the bots must already
      // stand in their lines here.
      CreateAiSquads(list, squadSize, ActorManager::ClosestSpawnPointOwnedBy(list.front()->Position(), team));
    }
  }
  if (FpsActorController* player = FpsActorController::instance.get())
    if (Actor* actor = player->actor.get()) {
      // The player stands in the middle, 4 m behind the own line: at z = -16 for team 0 with a
      // line distance of 12. A team other than 1 is treated as team 0, in both place and facing.
      const float side = actor->team == 1 ? 1.0f : -1.0f;
      const Vector3 at = OnGround(0.0f, side * (lineDistance + 4.0f));
      actor->SpawnAt(at, Quaternion::Euler(0.0f, actor->team == 1 ? 180.0f : 0.0f, 0.0f));
    }
  const size_t blue = ActorManager::ActorsOnTeam(0).size(), red = ActorManager::ActorsOnTeam(1).size();
  std::printf("soldiers: team 0 %zu, team 1 %zu\n", blue, red);
  std::fflush(stdout);
  Log::Info("Soldiers per team: " + std::to_string(blue) + " and " + std::to_string(red));
}

void PlaceholderGameMode::StartGame() {
  // The level's own layout of owners.
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : am->spawnPoints)
      if (sp) sp->SetOwner(static_cast<int>(sp->defaultOwner), true);
  // Emptied before SpawnSoldiers fills it again, so no bot of an earlier start is left waiting.
  // The owners are set above because SpawnSoldiers picks each side's points by owner.
  pendingSpawns_.clear();
  SpawnSoldiers();
  captureChanges = 0;
  // Set only after the layout and the spawning, so that on a first start CapturePointChangedOwner
  // ignores owner changes made by them.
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
  // Without a game manager the interval is 5 s; a respawn time of 0 becomes 1 s and one of 300
  // becomes 120 s.
  return Mathf::Clamp(static_cast<float>(gm ? gm->gameModeParameters.respawnTime : 5), 1.0f, 120.0f);
}

bool PlaceholderGameMode::RespawnPlayer() {
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  if (!actor || !actor->dead || !player->readyToSpawn) return false;
  SpawnPoint* point = player->SelectedSpawnPoint();
  // Leaves before `readyToSpawn` is cleared, so a request for a point the team does not hold stays
  // open and is tried again at the next wave.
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
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : am->spawnPoints)
      if (auto* cp = dynamic_cast<CapturePoint*>(sp.get()))
        std::printf("capture point %s: team %d\n", cp->gameObject()->name().c_str(), cp->owner);
  std::printf("capture point owner changes: %d\n", captureChanges);
  std::fflush(stdout);
}

void PlaceholderGameMode::CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) {
  // Reports only changes made in play: the initial layout and anything before the start are
  // neither counted nor printed.
  if (initial || !started_ || !point) return;
  ++captureChanges;
  std::printf("capture point %s: team %d -> team %d\n", point->gameObject()->name().c_str(), previousOwner, point->owner);
  std::fflush(stdout);
}

void PlaceholderGameMode::Update() {
  if (!started_ || ended_) return;
  // Each bot asks for its spawn position just before it is spawned. Pairs whose actor or point is
  // gone are skipped, and the list is emptied afterwards, so this happens once per start.
  for (const auto& [actor, point] : pendingSpawns_)
    if (Actor* a = actor.get(); a && point) {
      const Vector3 at = point->GetSpawnPosition();
      a->SpawnAt(at, point->transform()->rotation());
      LogSpawn(a, at);
    }
  pendingSpawns_.clear();
  if (respawnWaveAction.TrueDone()) {
    RespawnPlayer();
    // The timer restarts whether or not the player came back, so a player who deploys just after a
    // wave waits for the next one.
    respawnWaveAction.StartLifetime(RespawnInterval());
  }
  if (winAfterFrames < 0) return;
  // Counts this frame first: with 60 the match ends in the 60th Update after the start, and with 0
  // in the first.
  if (++frames_ < winAfterFrames) return;
  // Set before the win is declared, so the ending is attempted once, even when OnWin returns false
  // and the code below is skipped.
  ended_ = true;
  PrintSquads();
  // Stands in for the victory screen: no play-on; the player's victory camera ends the game (at
  // once when there is no player).
  if (!GameManager::OnWin(winningTeam, false)) return;
  if (FpsActorController* player = FpsActorController::instance.get()) player->PlayVictoryCameraAnimation();
  else GameManager::OnGameEnded();
}

}  // namespace fp
