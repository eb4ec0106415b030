/*
 * Opens and closes the pause canvas and forwards its buttons to the game manager, the options and
 * the map editor. Show and Hide are static, act on the current instance and change canvas and
 * pause state together. Awake adapts the buttons to the kind of match, connects them to the member
 * handlers and ends in the closed, unpaused state.
 */
#include "frontend/ingame_menu_ui.h"

#include "core/game_manager.h"
#include "core/options.h"
#include "editor/map_editor.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "modes/game_mode_base.h"

namespace fp {

void IngameMenuUi::Show() {
  IngameMenuUi* menu = instance.get();
  if (!menu) return;
  if (Canvas* c = menu->canvas.get()) c->SetEnabled(true);
  GameManager::PauseGame();
}

void IngameMenuUi::Hide() {
  IngameMenuUi* menu = instance.get();
  if (!menu) return;
  if (Canvas* c = menu->canvas.get()) c->SetEnabled(false);
  // Options can be opened from this menu, so closing the menu saves and closes them as well.
  if (Options::IsOpen()) Options::SaveAndClose();
  GameManager::UnpauseGame();
}

void IngameMenuUi::Resume() { Hide(); }

void IngameMenuUi::Restart() { GameManager::RestartLevel(); }

void IngameMenuUi::ShowOptions() { Options::Show(); }

void IngameMenuUi::Menu() { GameManager::ReturnToMenu(); }

void IngameMenuUi::Surrender() {
  // The mode hears of the surrender before the level is left.
  if (GameModeBase* mode = GameModeBase::instance.get()) mode->OnSurrender();
  GameManager::ReturnToCampaignLobby();
}

void IngameMenuUi::BackToEditor() {
  GameManager::UnpauseGame();
  GameManager* gm = GameManager::instance.get();
  try {
    // Without a game manager the night flag is passed as false.
    MapEditor::OpenInEditor(gm && gm->session.gameModeParameters.nightMode);
  } catch (const std::exception& e) {
    // The menu stays, so the player can still leave the play test another way.
    Log::Error(std::string("Cannot go back to the map editor: ") + e.what());
  }
}

void IngameMenuUi::Quit() { Application::Quit(); }

void IngameMenuUi::Awake() {
  SingletonComponent::Awake();
  if (GameManager::IsPlayingCampaign()) {
    for (const Ref<GameObject>& o : unavailableInCampaign)
      if (GameObject* go = o.get()) go->SetActive(false);
    if (GameObject* s = surrenderButton.get()) s->SetActive(true);
  }
  // The canvas has to be found before the final Hide, which skips a null one.
  if (!canvas) canvas = GetComponent<Canvas>();
  if (Canvas* c = canvas.get()) c->SetEnabled(false);
  if (GameObject* b = backToEditorButton.get()) b->SetActive(MapEditor::isTestingMap);

  Ref<IngameMenuUi> self(this);
  // Skips absent buttons; the listener resolves the menu at click time and then calls the stored
  // member function.
  auto bind = [&self](Button* b, void (IngameMenuUi::*handler)()) {
    if (b) b->onClick.AddListener([self, handler] {
        if (IngameMenuUi* m = self.get()) (m->*handler)();
      });
  };
  bind(resumeButton.get(), &IngameMenuUi::Resume);
  bind(restartButton.get(), &IngameMenuUi::Restart);
  bind(optionsButton.get(), &IngameMenuUi::ShowOptions);
  bind(menuButton.get(), &IngameMenuUi::Menu);
  bind(quitButton.get(), &IngameMenuUi::Quit);
  // These two are held as objects because they are switched on and off whole, so their Button
  // component is fetched here and may be missing.
  if (GameObject* s = surrenderButton.get()) bind(s->GetComponent<Button>(), &IngameMenuUi::Surrender);
  if (GameObject* e = backToEditorButton.get()) bind(e->GetComponent<Button>(), &IngameMenuUi::BackToEditor);
  Hide();
}

}  // namespace fp
