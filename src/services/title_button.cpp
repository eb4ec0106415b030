/*
 * Turns a button click into a call on the open title scene, chosen by the action string.
 */
#include "services/title_button.h"

#include "engine/runtime/log.h"
#include "engine/ui/selectable.h"
#include "services/scene_game_login.h"

namespace fp {

void TitleButton::Awake() {
  Ref<TitleButton> self(this);
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([self] {
      // Reads the action at click time, so a later change to it takes effect.
      if (TitleButton* t = self.get()) Run(t->action);
    });
}

bool TitleButton::Run(const std::string& action) {
  // Looked up on every run, since the title scene may have closed; the names below must match
  // exactly, including case.
  SceneGameLogin* title = SceneGameLogin::ins.get();
  if (!title) {
    Log::Warning("The title button '" + action + "' has no open title scene");
    return false;
  }
  if (action == "OffLineMode") title->GoOffline();
  else if (action == "OnLineMode") title->OnClickOnLineMode();
  else if (action == "NewGame") title->OnClickNewGame();
  else if (action == "PlayerStep2_Back") title->OnClickPlayerStep2_Back();
  else {
    Log::Warning("No title action named '" + action + "'");
    return false;
  }
  return true;
}

}  // namespace fp
