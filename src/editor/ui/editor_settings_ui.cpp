/*
 * The window works on copies: showing it loads the editor's values into the sliders, and OK writes
 * them back. Cancel just hides it, and the next showing overwrites whatever was left in the
 * sliders.
 */
#include "editor/ui/editor_settings_ui.h"

#include "editor/map_editor.h"

namespace fp {

void EditorSettingsUI::OnInitialize() {
  sliderGridSize.Bind(gridSizeSlider, gridSizeInput, LevelSettings::GRID_SIZE, LevelSettings::GRID_SIZE_FORMAT);
  sliderAutosaveInterval.Bind(autosaveIntervalSlider, autosaveIntervalInput, LevelSettings::AUTOSAVE_MINUTES,
                              LevelSettings::AUTOSAVE_FORMAT);
  if (buttonOk) buttonOk->onClick.AddListener([this] { OkClicked(); });
  if (buttonCancel) buttonCancel->onClick.AddListener([this] { Hide(); });
}

void EditorSettingsUI::OnShow() {
  if (MapEditor* e = MapEditor::instance.get()) {
    sliderGridSize.SetValue(e->GetGridSize());
    // The editor keeps seconds, so the value is converted here and converted back in OkClicked;
    // both directions must stay paired.
    sliderAutosaveInterval.SetValue(LevelSettings::AutosaveSecondsToInput(e->autosaveInterval));
  }
}

void EditorSettingsUI::OkClicked() {
  if (MapEditor* e = MapEditor::instance.get()) {
    e->SetGridSize(sliderGridSize.GetValue());
    e->autosaveInterval = LevelSettings::InputToAutosaveSeconds(sliderAutosaveInterval.GetValue());
  }
  Hide();
}

}  // namespace fp
