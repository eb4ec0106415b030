/*
 * Switches between this screen and the two dialogs it opens. The generator dialog takes the
 * screen's place and hands control back through its onCancel event, whereas the load dialog is
 * shown without hiding this screen.
 */
#include "editor/ui/generate_or_load_ui.h"

#include "core/game_manager.h"
#include "editor/scene_constructor.h"
#include "editor/ui/generate_map_ui.h"
#include "engine/object/game_object.h"
#include "engine/ui/selectable.h"

namespace fp {

void GenerateOrLoadUI::Start() {
  // Keeps a repeated Start from binding the handlers twice.
  if (bound_) return;
  bound_ = true;
  Ref<GenerateOrLoadUI> self(this);
  auto bind = [self](Button* b, void (GenerateOrLoadUI::*fn)()) {
    if (b)
      b->onClick.AddListener([self, fn] {
        if (GenerateOrLoadUI* s = self.get()) (s->*fn)();
      });
  };
  bind(buttonGenerate.get(), &GenerateOrLoadUI::OnGenerate);
  bind(buttonLoad.get(), &GenerateOrLoadUI::OnLoad);
  bind(buttonExit.get(), &GenerateOrLoadUI::OnExit);
  if (GenerateMapUI* g = generateDialog.get())
    g->onCancel.AddListener([self] {
      if (GenerateOrLoadUI* s = self.get()) s->OnGenerateCancelled();
    });
}

void GenerateOrLoadUI::OnGenerate() {
  gameObject()->SetActive(false);
  if (GenerateMapUI* g = generateDialog.get()) g->Show();
}

void GenerateOrLoadUI::OnLoad() {
  if (LoadMapUI* d = loadDialog.get()) {
    // The mode is set before the dialog appears, so a level picked there is meant for editing.
    d->SetMode(SceneConstructor::Mode::Edit);
    d->Show();
  }
}

void GenerateOrLoadUI::OnExit() { GameManager::ReturnToMenu(); }

// Reverses OnGenerate: the dialog is hidden first, then this screen returns.
void GenerateOrLoadUI::OnGenerateCancelled() {
  if (GenerateMapUI* g = generateDialog.get()) g->Hide();
  gameObject()->SetActive(true);
}

}  // namespace fp
