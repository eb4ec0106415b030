/*
 * Cross-fades an overlay graphic between colours as pointer events arrive. The enter and exit
 * handlers record the hover state even during an override but fade only without one, so
 * ReleaseOverride can pick the colour that fits where the pointer is by then.
 */
#include "frontend/button_hover_transition.h"

#include "engine/math/color.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace fp {

void ButtonHoverTransition::FadeTo(const Color& c, float seconds) {
  if (Graphic* g = overlayGraphic.get()) g->CrossFadeColor(c, seconds, false, true);
}

void ButtonHoverTransition::OnEnable() { FadeTo(normalColor, 0.01f); }

void ButtonHoverTransition::OnPointerEnter(PointerEventData&) {
  isHovered = true;
  if (!isOverridden) FadeTo(hoverColor, transitionTime);
}

void ButtonHoverTransition::OnPointerExit(PointerEventData&) {
  isHovered = false;
  if (!isOverridden) FadeTo(normalColor, transitionTime);
}

void ButtonHoverTransition::OverrideColor(const Color& color) {
  isOverridden = true;
  FadeTo(color, transitionTime);
}

void ButtonHoverTransition::ReleaseOverride() {
  isOverridden = false;
  FadeTo(isHovered ? hoverColor : normalColor, transitionTime);
}

}  // namespace fp
