/*
 * Places destructible crates around the scenario's spawn point and counts how many are gone.
 * Initialize clears the old crates, places new ones and derives the required number from how many
 * were actually placed. Update then drops dead targets from the list and adds them to
 * destroyedCount, which drives the objective text, the completion test and the detection test.
 */
#include "missions/raid/sabotage_scenario.h"

#include "ai/pathfinding_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/scene/find_objects.h"
#include "missions/raid/raid_mode.h"
#include "modes/objective_entry.h"
#include "modes/objective_ui.h"
#include "modes/spawn_point.h"
#include "weapons/destructible.h"
#include "weapons/resupply_crate.h"

namespace fp {

std::string SabotageScenario::ObjectiveText(int destroyed, int required) {
  std::string s = TEXT_FORMAT;
  // Both placeholders must be in TEXT_FORMAT: a failed find would make replace throw
  // std::out_of_range.
  s.replace(s.find("{0}"), 3, std::to_string(destroyed));
  s.replace(s.find("{1}"), 3, std::to_string(required));
  return s;
}

void SabotageScenario::Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) {
  SpecOpsScenario::Initialize(mode, spawnPoint);
  targets.clear();
  destroyedCount = 0;
  const Vector3 at = spawnPoint->transform()->position();
  // The sweep comes before PlaceCrates because the new crates land well inside its 200 m range.
  for (ResupplyCrate* crate : FindObjectsOfType<ResupplyCrate>())
    if ((crate->transform()->position() - at).magnitude() < CLEAR_CRATES_RANGE) Object::Destroy(crate->gameObject());
  PlaceCrates();
  // Taken from the crates really placed: 5 give 3 to destroy, 4 give 2.
  requiredCount = static_cast<int>(targets.size()) - SPARED;
  objective = ObjectiveUi::CreateObjective(ObjectiveText(destroyedCount, requiredCount), SpawnPointObjectivePosition());
}

void SabotageScenario::PlaceCrates() {
  GameObject* prefab = specOps ? specOps->sabotagePrefab.get() : nullptr;
  if (!prefab) return;
  const Vector3 centre = spawn->transform()->position();
  // Rejected points use up tries as well, so the loop always ends but may leave fewer than five
  // crates.
  for (int i = 0; i < PLACEMENT_TRIES && static_cast<int>(targets.size()) < CRATES; ++i) {
    const Vector3 r = Random::insideUnitSphere();
    Vector3 point = centre + Vector3(r.x * PLACEMENT_SIDEWAYS, r.y * PLACEMENT_VERTICAL, r.z * PLACEMENT_SIDEWAYS);
    // On a navigation mesh the crate stands on the nearest walkable node, never one of tag 3;
    // without one (an empty test level) the sampled point itself is probed.
    if (PathfindingManager::instance) {
      NavNearest any = PathfindingManager::FindClosestNode(point, PathfindingBox::Type::Infantry);
      if (any) {
        NavNearest allowed = PathfindingManager::FindClosestNode(point, PathfindingBox::Type::Infantry, ~(1 << FORBIDDEN_NODE_TAG));
        // If the nearest permitted node lies more than 0.1 m (0.01 squared) from the nearest node
        // of any kind, the point belongs to forbidden ground and is given up, not moved elsewhere.
        if (!allowed || (allowed.position - any.position).sqrMagnitude() > 0.01f) continue;
        point = allowed.position;
      }
    }
    RaycastHit hit;
    // The ray starts 10 m above the point and reaches 10 m below it, so the crate rests on the
    // surface even if the point is buried or floating.
    if (!Physics::Raycast(point + Vector3(0.0f, 10.0f, 0.0f), Vector3::down(), hit, 20.0f, LEVEL_MASK)) continue;
    const Quaternion rotation = SMath::LookRotationRespectUp(Random::onUnitSphere(), hit.normal);
    GameObject* crate = Instantiate(prefab, hit.point, rotation);
    Destructible* d = crate ? crate->GetComponentInChildren<Destructible>(true) : nullptr;
    if (d) targets.emplace_back(d);
  }
}

void SabotageScenario::Update() {
  // The base runs before this update's losses are counted, so its detection check sees a newly
  // destroyed crate one update later.
  SpecOpsScenario::Update();
  int removed = 0;
  for (auto it = targets.begin(); it != targets.end();) {
    const Destructible* d = it->get();
    // A target whose object has vanished counts as destroyed. Erasing it in the same step ensures
    // that none is counted twice.
    if (!d || d->isDead) {
      it = targets.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  if (removed > 0) {
    destroyedCount += removed;
    if (ObjectiveEntry* entry = objective.get()) entry->SetText(ObjectiveText(destroyedCount, requiredCount));
  }
}

// At least, not exactly, because one blast can take several crates in a single update.
bool SabotageScenario::IsCompletedTest() { return destroyedCount >= requiredCount; }

// The first crate lost is enough for the base Update to alert the squad.
bool SabotageScenario::DetectionTest() { return destroyedCount > 0; }

}  // namespace fp
