/*
 * Passes pointer presses on the map to StrategyUi as screen positions, ignoring them without an
 * instance.
 */
#include "ai/strategy_panel.h"

#include "ai/strategy_ui.h"

namespace fp {

void StrategyPanel::OnPointerDown(PointerEventData& e) {
  StrategyUi* ui = StrategyUi::instance.get();
  if (!ui) return;
  if (e.button == PointerButton::Left) ui->ClickedPoint(e.position);
  else ui->OpenContextMenu(e.position);
}

}  // namespace fp
