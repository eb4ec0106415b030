/*
 * Continues or restarts a campaign through the callbacks in access, each of which may be unset.
 * Start tries to make an autosave live; continuing then needs a live state, while a new campaign
 * asks first if a live state or a save exists. Both routes load the command room.
 */
#include "frontend/menus/campaign_menu.h"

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
  // A live state takes precedence, so the autosave is not read over it.
  if (!cached && access.autoSaveExists && access.autoSaveExists() && access.loadAutoSave) {
    try {
      access.loadAutoSave();
    } catch (const std::exception& e) {
      Log::Error(std::string("The campaign save cannot be continued: ") + e.what());
    }
  }
  // Asked afresh instead of reusing cached, because the load above may have made a state live.
  if (!IsContinueAvailable()) {
    if (Button* b = continueButton.get()) b->SetInteractable(false);
    if (Text* t = continueLabel.get()) t->SetColor(DISABLED_LABEL_COLOR);
  }
}

bool CampaignMenu::IsContinueAvailable() const { return access.hasCachedState && access.hasCachedState(); }

bool CampaignMenu::HasCampaign() const {
  // An autosave that failed to load still counts, so "new" asks even while "continue" is disabled.
  return IsContinueAvailable() || (access.autoSaveExists && access.autoSaveExists());
}

void CampaignMenu::ContinueConquest() {
  if (!IsContinueAvailable()) return;
  SceneManager::LoadScene(COMMAND_ROOM_SCENE);
}

void CampaignMenu::NewConquest() {
  // With no panel set, the new campaign starts without asking.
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

}  // namespace fp
