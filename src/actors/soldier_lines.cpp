/*
 * Places both teams by finding the ground under each slot, instancing the team's template there,
 * and then assigning, registering and spawning the actor.
 */
#include "actors/soldier_lines.h"

#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/physics/physics.h"

namespace fp {

namespace {

// The ground under a map point (level geometry only), or the point itself when there is none.
Vector3 OnGround(float x, float z) {
  RaycastHit hit;
  // Brings the colliders up to date with transforms changed since the last physics step, so the
  // ray meets them where they now are.
  Physics::SyncTransforms();
  // The ray covers y from 500 down to -500.
  if (Physics::Raycast(Vector3(x, 500.0f, z), Vector3::down(), hit, 1000.0f, 1)) return hit.point;
  return Vector3(x, 0.0f, z);
}

}  // namespace

std::vector<Actor*> SpawnSoldierLines(const std::vector<Ref<GameObject>>& prefabs, int perTeam, float lineDistance) {
  std::vector<Actor*> spawned;
  for (int team = 0; team < 2; ++team) {
    GameObject* prefab = static_cast<size_t>(team) < prefabs.size() ? prefabs[static_cast<size_t>(team)].get() : nullptr;
    const float side = team == 0 ? -1.0f : 1.0f;
    const Quaternion facing = Quaternion::Euler(0.0f, team == 0 ? 0.0f : 180.0f, 0.0f);
    // A team whose template is missing or null is skipped.
    for (int i = 0; prefab && i < perTeam; ++i) {
      // Centres the line on x = 0: four soldiers stand at -4.5, -1.5, 1.5 and 4.5.
      const float x = (static_cast<float>(i) - static_cast<float>(perTeam - 1) * 0.5f) * 3.0f;
      const Vector3 at = OnGround(x, side * lineDistance);
      GameObject* go = Instantiate(prefab, at, facing);
      Actor* bot = go ? go->GetComponent<Actor>() : nullptr;
      if (!bot) continue;
      bot->SetTeam(team);
      ActorManager::Register(bot);
      bot->SpawnAt(at, facing);
      spawned.push_back(bot);
    }
  }
  return spawned;
}

}  // namespace fp
