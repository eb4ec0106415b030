/*
 * Implements the developer components' behaviour: some act on each frame, while the timed ones
 * start a routine in Start and do their work after a wait.
 */
#include "core/developer_components.h"

#include "core/game_manager.h"
#include "core/manager_object.h"
#include "core/smath.h"
#include "engine/anim/animator.h"
#include "frontend/loadout_ui.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"

namespace fp {

void LevelTester::Awake() {
  // An existing manager is left alone, so opening the map from a running game does not create a
  // second one.
  if (!GameManager::instance) ManagerObject::Create();
}

void TakeScreenshot::Update() {
  if (Input::GetKeyDown(KeyCode::L)) ScreenCapture::CaptureScreenshot(FILE_NAME);
}

void TestOverrideSpawnUI::Start() { StartRoutine(OverrideAfterDelay()); }

Routine TestOverrideSpawnUI::OverrideAfterDelay() {
  co_await Wait::Seconds(0.5f);
  Log::Info("Override");
  // The screen is looked up after the wait, so one that appears during the half second is still
  // found.
  if (LoadoutUi* ui = LoadoutUi::instance.get()) ui->SetLoadoutOverride(gameObject());
}

void TestAnimation::Start() { StartRoutine(Loop()); }

Routine TestAnimation::Loop() {
  co_await Wait::Seconds(1.0f);
  if (Animator* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger("moving");
  Log::Error("1111111111");
  // Each pass starts its successor as its last step and then ends, so the passes follow one
  // another instead of piling up.
  StartRoutine(Loop());
}

void TestSMath::Update() {
  // With either reference missing, closest keeps its last value.
  if (!end || !probe) return;
  closest = SMath::LineSegmentVsPointClosest(transform()->position(), end->position(), probe->position());
}

void BaseDummyObj::SetName(const std::string& name) {
  if (GameObject* go = gameObject()) go->SetName(name);
}

}  // namespace fp
