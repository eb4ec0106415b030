/*
 * Makes the last actor in the scenario's list a named target whom the player must recognise before
 * the objective marker starts following him. Initialize picks and renames him, and Update times
 * how long he stays in view. IsCompletedTest looks only at his death, so killing him unrecognised
 * still completes the objective.
 */
#include "missions/raid/assassinate_scenario.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "modes/objective_ui.h"
#include "modes/objective_entry.h"
#include "player/fps_actor_controller.h"
#include "missions/raid/raid_mode.h"

namespace fp {

bool AssassinateScenario::OfficerInView(const Vector3& cameraPosition, const Vector3& cameraForward,
                                        const Vector3& officerCentre, bool canSeePlayer, float distanceToPlayer) {
  const Vector3 to = (officerCentre - cameraPosition).normalized();
  // The dot product of two unit vectors is the cosine of the angle between them, so above 0.99
  // means within about 8 degrees of the view axis.
  return Vector3::Dot(to, cameraForward) > IDENTIFY_COSINE && canSeePlayer && distanceToPlayer < IDENTIFY_DISTANCE;
}

void AssassinateScenario::Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) {
  SpecOpsScenario::Initialize(mode, spawnPoint);
  // With no actors the officer stays null, which IsCompletedTest counts as done.
  if (!actors.empty()) {
    officer = actors.back();
    if (Actor* o = officer.get()) o->gameObject()->SetName(NAME_PREFIX + o->gameObject()->name());
  }
  objective = ObjectiveUi::CreateObjective(OBJECTIVE_TEXT, SpawnPointObjectivePosition());
}

bool AssassinateScenario::IsCompletedTest() {
  const Actor* o = officer.get();
  return !o || o->dead;
}

void AssassinateScenario::Update() {
  SpecOpsScenario::Update();
  Actor* o = officer.get();
  if (!o || o->dead) return;
  if (!officerIdentified) {
    Camera* camera = GameManager::GetMainCamera();
    FpsActorController* pc = FpsActorController::instance.get();
    Actor* player = pc ? pc->actor.get() : nullptr;
    const bool inView = camera && player &&
                        OfficerInView(camera->transform()->position(), camera->transform()->forward(), o->CenterPosition(),
                                      ActorManager::ActorCanSeePlayer(o), (o->Position() - player->Position()).magnitude());
    // Each update out of view restarts the timer, so separate glimpses do not add up.
    if (!inView) identifyTimer.Start();
    else if (identifyTimer.TrueDone()) {
      officerIdentified = true;
      if (specOps) specOps->OnAssassinationTargetIdentified(o);
    }
  }
  if (officerIdentified)
    if (ObjectiveEntry* entry = objective.get()) entry->SetWorldTarget(o->CenterPosition());
}

}  // namespace fp
