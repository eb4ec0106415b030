/*
 * Copies a collected scroll's texts to the panel and restarts its timer, so a second scroll
 * replaces the first and gets the full 20 s.
 */
#include "missions/haunted/scripture_ui.h"

#include "missions/haunted/halloween_scripture.h"

namespace fp {

void ScriptureUi::Show(const HalloweenScripture& scroll) {
  ScriptureUi* ui = instance.get();
  if (!ui) return;
  if (Text* t = ui->title.get()) t->SetText(scroll.title);
  if (Text* t = ui->text.get()) t->SetText(scroll.text);
  ui->displayTimer.Start();
}

void ScriptureUi::Update() {
  const bool shown = !displayTimer.TrueDone();
  if (Text* t = title.get()) t->SetEnabled(shown);
  if (Text* t = text.get()) t->SetEnabled(shown);
}

}  // namespace fp
