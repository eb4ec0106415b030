/*
 * Flips switches on click and keeps a group's toggles exclusive. Clicks and setters go through
 * Toggle::Set; when a toggle comes on, its group turns the others off by writing their state
 * directly, without re-entering Set. The group holds raw pointers, so toggles register when
 * enabled and unregister when disabled or destroyed.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace fp {

// onValueChanged is not copied, and the copy joins the group's list only through OnEnable or
// SetGroup.
Toggle::Toggle(const Toggle& other) : Selectable(other), graphic(other.graphic), isOn_(other.isOn_), group_(other.group_) {}

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Written before the group is asked, so AnyTogglesOn no longer counts a toggle that is going
  // off.
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // The last toggle on in a group that may not be empty stays on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      bool wasForced = !on;
      isOn_ = true;
      // A refused switch-off ends without an event, as the value has not changed.
      if (wasForced) {
        ShowGraphic();
        return;
      }
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
  // Clears the reference directly; SetGroup would unregister and so alter toggles_ during this
  // loop.
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
  // Iterates over a copy, because listeners may register or unregister toggles.
  auto list = toggles_;
  for (Toggle* o : list) {
    if (o == t || !o->isOn_) continue;
    o->isOn_ = false;
    o->ShowGraphic();
    if (notify) o->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Raised for the loop, or Set would force the last toggle back on.
  allowSwitchOff = true;
  auto list = toggles_;
  for (Toggle* t : list) t->Set(false, notify);
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
  auto on = ActiveToggles();
  // The earliest registered toggle that is on wins.
  if (on.size() > 1) NotifyToggleOn(GetFirstActiveToggle());
}

}  // namespace fp
