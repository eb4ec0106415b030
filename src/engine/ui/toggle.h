#pragma once
// Toggle: an on/off switch flipped by a click; ToggleGroup keeps at most one of its toggles on
// (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/object/event.h"
#include "engine/ui/selectable.h"

namespace fp {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    ReflectProperty(v, "isOn", isOn_, [this](bool on) { SetIsOnWithoutNotify(on); });
    v("graphic", graphic);
    ReflectProperty(v, "group", group_, [this](const Ref<ToggleGroup>& g) { SetGroup(g.get()); });
  }
  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;

  Event<bool> onValueChanged;
  // The checkmark shown while on.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("allowSwitchOff", allowSwitchOff);
  }
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* t, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  // Without allowSwitchOff, turns the first toggle on when none is.
  void EnsureValidState();
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace fp
