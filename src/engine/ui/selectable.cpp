/*
 * Turns pointer, selection and interactability changes into one visual state and tints the target
 * graphic to match. The event handlers just record a flag and call ApplyState, which derives the
 * state afresh from all the flags. Update repeats that derivation to catch changes that raise no
 * event here. Button adds a click that passes the same interactability check.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace fp {

// Copies the configuration but not the pointer, selection or applied-state fields, so a copy
// starts with no hover, press or selection and has its colour applied anew.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  // Written before the selection is cleared, so a callback into this object during that call
  // already sees it as disabled.
  interactable_ = v;
  if (!v && hasSelection_ && EventSystem::current() &&
      EventSystem::current()->currentSelectedGameObject() == gameObject())
    EventSystem::current()->SetSelectedGameObject(nullptr);
  ApplyState(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && canvasGroups_.AllowsInteraction(gameObject());
}

// The order of the tests is the priority. A press counts only while the pointer is inside:
// dragging off a held, selected widget shows Selected, and coming back shows Pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  if (hasSelection_) return SelectionState::Selected;
  return SelectionState::Normal;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Does nothing while the event system is already changing its selection, which keeps selection
  // calls from nesting.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::ApplyState(bool instant) {
  SelectionState s = currentSelectionState();
  // Recorded before the early return, so a widget without a graphic or tint transition does not
  // look out of date to Update every frame.
  lastState_ = s;
  stateApplied_ = true;
  Graphic* g = targetGraphic.get();
  if (transition != Transition::ColorTint || !g) return;
  Color c = colors.normalColor;
  switch (s) {
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    default: break;
  }
  // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 becomes 1.
  c = Color(c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
            c.a * colors.colorMultiplier);
  g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState(false);
}
void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when the widget is not interactable; currentSelectionState tests for Disabled first,
  // so no pressed colour shows.
  pointerDown_ = true;
  ApplyState(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  ApplyState(false);
}
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  ApplyState(false);
}
void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  ApplyState(false);
}
void Selectable::OnEnable() { ApplyState(true); }
void Selectable::OnDisable() {
  // The flags are dropped here because an exit, release or deselect may not arrive while disabled;
  // a stale one would show as hover or press on the next enable.
  pointerInside_ = pointerDown_ = false;
  hasSelection_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white());
}
void Selectable::Update() {
  // Canvas groups and interactable changes made elsewhere show up here.
  if (!stateApplied_ || currentSelectionState() != lastState_) ApplyState(false);
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

}  // namespace fp
