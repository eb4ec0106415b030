/*
 * Turns pointer events on a spawn point's marker into battle plan calls: a left press starts a
 * drag from this marker, enter and exit report the marker under the pointer, and a left release
 * ends the drag.
 */
#include "ai/tactics_point.h"

#include "ai/battle_plan_ui.h"
#include "core/color_scheme.h"
#include "frontend/minimap_ui.h"
#include "modes/spawn_point.h"

namespace fp {

void TacticsPoint::Start() { UpdateColor(); }

// Start calls this once; a later change of owner shows only after another call.
void TacticsPoint::UpdateColor() {
  const SpawnPoint* sp = spawnPoint.get();
  if (Graphic* g = graphic.get(); g && sp) g->SetColor(ColorScheme::TeamColor(sp->owner));
}

void TacticsPoint::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (BattlePlanUi* ui = BattlePlanUi::instance.get()) ui->StartDragPoint(this);
}

void TacticsPoint::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (BattlePlanUi* ui = BattlePlanUi::instance.get()) ui->EndDrag();
}

void TacticsPoint::OnPointerEnter(PointerEventData&) {
  if (BattlePlanUi* ui = BattlePlanUi::instance.get()) ui->PointerEntered(this);
}

void TacticsPoint::OnPointerExit(PointerEventData&) {
  if (BattlePlanUi* ui = BattlePlanUi::instance.get()) ui->PointerExited(this);
}

}  // namespace fp
