/*
 * Keeps the dialog's state as a visible flag and one current panel. Show and Hide both set the
 * panel to None, so a function that opens a panel must call Show first and choose its panel
 * afterwards. The texts, the progress and the version warning outlive Hide; Reset clears them all.
 */
#include "mods/load_content_dialog.h"

#include "engine/runtime/log.h"

namespace fp {

void LoadContentDialog::Show() {
  visible = true;
  panel = Panel::None;
}
void LoadContentDialog::Hide() {
  visible = false;
  panel = Panel::None;
}
void LoadContentDialog::ShowBarPanel() {
  Show();
  panel = Panel::Bar;
}
void LoadContentDialog::ShowErrorPanel() {
  Show();
  panel = Panel::Error;
  // Headless runs have no panel to read, so the lines go to the log as well.
  Log::Warning("Content loading problems:\n" + errorText);
}
void LoadContentDialog::ShowVersionPanel() {
  Show();
  panel = Panel::Version;
  Log::Warning("A loaded mod needs a newer version of the game.");
}
void LoadContentDialog::SetProgress(float fraction) { progress = fraction; }
void LoadContentDialog::SetText(const std::string& text) { description = text; }
void LoadContentDialog::ClearErrorPanelText() { errorText.clear(); }
// Each entry ends with a line break, and entries pile up until ClearErrorPanelText or Reset
// empties the text.
void LoadContentDialog::AppendError(const std::string& line) { errorText += line + "\n"; }
void LoadContentDialog::CloseErrorPanel() {
  panel = Panel::None;
  // The flag is only read here, so closing the error panel again leads to the version panel again.
  if (showVersionWarning)
    ShowVersionPanel();
  else
    Hide();
}
void LoadContentDialog::CloseVersionPanel() { Hide(); }
void LoadContentDialog::Reset() {
  Hide();
  progress = 0.0f;
  description.clear();
  errorText.clear();
  showVersionWarning = false;
}

}  // namespace fp
