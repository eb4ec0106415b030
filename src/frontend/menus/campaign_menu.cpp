#include "frontend/menus/campaign_menu.h"

#include "engine/anim/animator.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void CampaignMenu::ShowSoldiers(bool shown) {
  if (GameObject* stage = soldiers.get()) stage->SetActive(shown);
}

void CampaignMenu::Start() {
  if (GameObject* panel = confirmNewPanel.get()) panel->SetActive(false);
  const bool cached = access.hasCachedState && access.hasCachedState();
  if (!cached && access.autoSaveExists && access.autoSaveExists() && access.loadAutoSave) {
    try {
      access.loadAutoSave();
    } catch (const std::exception& e) {
      Log::Error(std::string("The campaign save cannot be continued: ") + e.what());
    }
  }
  if (!IsContinueAvailable()) {
    if (Button* b = continueButton.get()) b->SetInteractable(false);
    if (Text* t = continueLabel.get()) t->SetColor(DISABLED_LABEL_COLOR);
  }
}

bool CampaignMenu::IsContinueAvailable() const { return access.hasCachedState && access.hasCachedState(); }

bool CampaignMenu::HasCampaign() const {
  return IsContinueAvailable() || (access.autoSaveExists && access.autoSaveExists());
}

void CampaignMenu::ContinueConquest() {
  if (!IsContinueAvailable()) return;
  SceneManager::LoadScene(COMMAND_ROOM_SCENE);
}

void CampaignMenu::NewConquest() {
  if (HasCampaign() && confirmNewPanel) {
    confirmNewPanel->SetActive(true);
    return;
  }
  ConfirmNewConquest();
}

void CampaignMenu::ConfirmNewConquest() {
  if (GameObject* panel = confirmNewPanel.get()) panel->SetActive(false);
  if (access.clearCachedState) access.clearCachedState();
  SceneManager::LoadScene(COMMAND_ROOM_SCENE);
}

void CampaignMenu::CancelNewConquest() {
  if (GameObject* panel = confirmNewPanel.get()) panel->SetActive(false);
}

void CampaignActor::Awake() { animator = GetComponent<Animator>(); }

void CampaignActor::Start() { StartRoutine(IdleRoutine()); }

Routine CampaignActor::IdleRoutine() {
  co_await Wait::Seconds(static_cast<float>(Random::Range(2, 5)));
  for (;;) {
    const int n = Random::Range(0, 2);
    for (int i = 0; i < n; ++i) {
      if (Animator* a = animator.get()) a->SetTrigger("move");
      co_await Wait::Seconds(static_cast<float>(Random::Range(2, 5)));
    }
    if (Animator* a = animator.get()) a->SetInteger("alt", Random::Range(1, 3));
    co_await Wait::Seconds(static_cast<float>(Random::Range(3, 7)));
    const int m = Random::Range(1, 2);
    for (int i = 0; i < m; ++i) {
      if (Animator* a = animator.get()) a->SetTrigger("move");
      co_await Wait::Seconds(static_cast<float>(Random::Range(3, 7)));
    }
    if (Animator* a = animator.get()) a->SetInteger("alt", 0);
    co_await Wait::Seconds(static_cast<float>(Random::Range(2, 5)));
  }
}

}  // namespace fp
