/*
 * Loads the map's display name into its field on show and stores the edited text on hide.
 */
#include "editor/ui/level_info_ui.h"

#include "editor/map_editor.h"

namespace fp {

void LevelInfoUI::OnShow() {
  if (mapNameText && MapEditor::instance) mapNameText->SetTextWithoutNotify(MapEditor::instance->mapDisplayName);
}

void LevelInfoUI::OnHide() {
  if (mapNameText && MapEditor::instance) MapEditor::instance->mapDisplayName = mapNameText->text();
}

}  // namespace fp
