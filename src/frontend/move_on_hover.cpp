/*
 * Eases a rectangle between its resting place and an offset.
 */
#include "frontend/move_on_hover.h"

#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "engine/ui/rect_transform.h"

namespace fp {

void MoveOnHover::Awake() {
  if (RectTransform* t = target.get()) basePosition = t->anchoredPosition();
}

void MoveOnHover::Update() {
  hoverAmount = Mathf::MoveTowards(hoverAmount, isHovered ? 1.0f : 0.0f, changeSpeed * Time::deltaTime());
  // Computed from the fixed base, so steps never add up to drift; at changeSpeed 2 the full slide
  // takes half a second.
  if (RectTransform* t = target.get()) t->SetAnchoredPosition(basePosition + offset * hoverAmount);
}

}  // namespace fp
