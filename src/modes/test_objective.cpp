/*
 * Sets up two sample objectives after a short delay and settles them when the component is
 * disabled.
 */
#include "modes/test_objective.h"

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/anim/human_body_bones.h"
#include "engine/object/transform.h"
#include "modes/objective_entry.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_ui.h"

namespace fp {

void TestObjective::Start() {
  RegisterInvokable("AddObjective", [this] { AddObjective(); });
  Invoke("AddObjective", 0.2f);
}

void TestObjective::AddObjective() {
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Objective;
  shoot = ObjectiveUi::CreateObjective(SHOOT, transform());
  // The second soldier's chest; with fewer than two soldiers there is none to point at.
  const ActorManager* registry = ActorManager::instance.get();
  // Entry 1 is read only after the size test, and the later steps pass null on, so a missing
  // registry, soldier or ragdoll leaves dontShoot empty.
  const Actor* second = registry && registry->actors.size() >= 2 ? registry->actors[1].get() : nullptr;
  const ActiveRaggy* body = second ? second->ragdoll.get() : nullptr;
  if (Transform* chest = body ? body->HumanBoneTransformAnimated(HumanBodyBones::Chest) : nullptr)
    dontShoot = ObjectiveUi::CreateObjective(DONT_SHOOT, chest);
}

// Disabled before AddObjective has run, both refs are still empty and nothing is settled.
void TestObjective::OnDisable() {
  if (ObjectiveEntry* e = shoot.get()) e->SetCompleted();
  if (ObjectiveEntry* e = dontShoot.get()) e->SetFailed();
}

}  // namespace fp
