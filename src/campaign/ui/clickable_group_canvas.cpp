/*
 * Decides each frame whether a canvas is enabled, from the open battle panel first and the active
 * clickable groups second.
 */
#include "campaign/ui/clickable_group_canvas.h"

#include "campaign/ui/clickable_manager.h"
#include "campaign/ui/start_battle_ui.h"
#include "engine/ui/canvas.h"

namespace fp {

void ClickableGroupCanvas::Awake() { groupCanvas = GetComponent<Canvas>(); }

void ClickableGroupCanvas::Update() {
  Canvas* canvas = groupCanvas.get();
  if (!canvas) return;
  if (autoHideOnStartBattleUIOpen && StartBattleUi::IsOpen()) {
    canvas->SetEnabled(false);
    return;
  }
  // The comparison flips the result when inverted; an empty group list therefore shows the canvas
  // only when inverted.
  canvas->SetEnabled(ClickableManager::IsAnyClickableGroupActive(activeClickableGroups) != invertActiveGroups);
}

}  // namespace fp
