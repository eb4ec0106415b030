#include "core/goto_menu.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace fp {

void GotoMenu::Start() { advanceTimer.StartLifetime(duration); }

void GotoMenu::Update() {
  // One load per intro: the scene goes on loading while this object lives out its last frames.
  if (advanced_) return;
  bool touched = false;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::GetTouch(i).phase == TouchPhase::Began) touched = true;
  if (!Input::anyKeyDown() && !touched && !advanceTimer.TrueDone()) return;
  advanced_ = true;
  if (loadingIndicator) loadingIndicator->SetActive(true);
  SceneManager::LoadScene(targetBuildIndex >= 0 ? targetBuildIndex : SceneManager::GetActiveScene()->buildIndex() + 1);
}

}  // namespace fp
