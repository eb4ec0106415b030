/*
 * Shows or hides the update dialog each frame from RunForever::VersionOut; its button opens the
 * profile's Url and then quits the game.
 */
#include "services/tip.h"

#include "engine/mobile/system_browser.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/run_forever.h"

namespace fp {

void Tip::Start() {
  Ref<Tip> self(this);
  if (Button* b = Sure.get())
    b->onClick.AddListener([self] {
      // The Ref is checked at click time, so a click after the dialog is destroyed does nothing.
      if (Tip* t = self.get()) t->SureBtn();
    });
}

void Tip::Update() {
  GameObject* panel = bg.get();
  if (!RunForever::VersionOut) {
    if (panel) panel->SetActive(false);
    return;
  }
  if (panel) panel->SetActive(true);
  if (Text* t = TipWord.get(); t && RunForever::ins) t->SetText(RunForever::ins->TipWord);
}

void Tip::SureBtn() {
  Log::Info("7777");
  if (RunForever::ins) SystemBrowser::Open(RunForever::ins->Url);
  Application::Quit();
}

}  // namespace fp
