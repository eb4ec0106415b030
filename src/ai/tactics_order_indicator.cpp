/*
 * Lets the player erase orders from the plan by sweeping the pointer over them with the right
 * button held.
 */
#include "ai/tactics_order_indicator.h"

#include "ai/battle_plan_ui.h"
#include "engine/input/input.h"

namespace fp {

void TacticsOrderIndicator::Update() {
  if (Graphic* g = graphic.get()) g->raycastTarget = Input::GetMouseButton(1);
}

void TacticsOrderIndicator::OnPointerEnter(PointerEventData&) {
  // Checked again here because raycastTarget only reflects the button as of the last Update.
  if (!Input::GetMouseButton(1)) return;
  if (BattlePlanUi* ui = BattlePlanUi::instance.get()) ui->RemoveOrder(order);
}

}  // namespace fp
