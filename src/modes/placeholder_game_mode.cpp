#include "modes/placeholder_game_mode.h"

#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "player/fps_actor_controller.h"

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

std::vector<Actor*> PlaceholderGameMode::SpawnSoldierLines(const std::vector<Ref<GameObject>>& prefabs, int perTeam,
                                                           float lineDistance) {
  std::vector<Actor*> spawned;
  for (int team = 0; team < 2; ++team) {
    const float side = team == 0 ? -1.0f : 1.0f;
    const Quaternion facing = Quaternion::Euler(0.0f, team == 0 ? 0.0f : 180.0f, 0.0f);
    GameObject* prefab = static_cast<size_t>(team) < prefabs.size() ? prefabs[static_cast<size_t>(team)].get() : nullptr;
    for (int i = 0; prefab && i < perTeam; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(perTeam - 1) * 0.5f) * 3.0f;
      const Vector3 at = OnGround(x, side * lineDistance);
      GameObject* go = Instantiate(prefab, at, facing);
      Actor* bot = go ? go->GetComponent<Actor>() : nullptr;
      if (!bot) continue;
      bot->SetTeam(team);
      ActorManager::Register(bot);
      bot->SpawnAt(at, facing);
      spawned.push_back(bot);
      Log::Info("Spawned a soldier of team " + std::to_string(team) + " at (" + std::to_string(at.x) + ", " +
                std::to_string(at.y) + ", " + std::to_string(at.z) + ")");
    }
  }
  return spawned;
}

void PlaceholderGameMode::SpawnSoldiers() {
  SpawnSoldierLines(botPrefabs, botsPerTeam, lineDistance);
  if (FpsActorController* player = FpsActorController::instance.get())
    if (Actor* actor = player->actor.get()) {
      const float side = actor->team == 1 ? 1.0f : -1.0f;
      const Vector3 at = OnGround(0.0f, side * (lineDistance + 4.0f));
      actor->SpawnAt(at, Quaternion::Euler(0.0f, actor->team == 1 ? 180.0f : 0.0f, 0.0f));
    }
}

void PlaceholderGameMode::StartGame() {
  SpawnSoldiers();
  started_ = true;
  frames_ = 0;
  if (winAfterFrames < 0) Log::Info("Placeholder game mode: the match goes on until the program ends");
  else
    Log::Info("Placeholder game mode: team " + std::to_string(winningTeam) + " wins after " +
              std::to_string(winAfterFrames) + " frames");
}

void PlaceholderGameMode::Update() {
  if (!started_ || ended_ || winAfterFrames < 0) return;
  if (++frames_ < winAfterFrames) return;
  ended_ = true;
  // Stands in for the victory screen: no play-on, and the victory camera ends at once.
  if (GameManager::OnWin(winningTeam, false)) GameManager::OnGameEnded();
}

}  // namespace fp
