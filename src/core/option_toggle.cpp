/*
 * Ties one stored on/off setting to a Toggle control. Start loads the value and then subscribes,
 * so the first load does not count as a change. Later changes pass through SetValue, which marks
 * the widget as changed, and Save writes the value and clears the mark.
 */
#include "core/option_toggle.h"

#include <array>

#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/toggle.h"
#include "player/keel_input.h"

namespace fp {
namespace {
struct ToggleInfo {
  std::string_view name;
  bool defaultValue;
};
// Indexed by the Id number, so a new toggle needs its row at the same position as in the enum, and
// ID_COUNT raised with it.
constexpr std::array<ToggleInfo, OptionToggle::ID_COUNT> TOGGLES = {{
    {"Hitmarkers", true}, {"AutoReload", true}, {"ToggleAim", false}, {"ToggleCrouch", false},
    {"BoxMen", false}, {"FullScreen", false}, {"WeatherEffects", true}, {"HDR", false},
    {"ColorCorrection", true}, {"AllowJoystickBinds", false}, {"ClothPhysics", true},
    {"AutoLoadLastVehicleMod", false}, {"KillIndicator", true}, {"LimitFramerate", true},
    {"NeverendingBattles", false},
}};
bool Valid(OptionToggle::Id id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) < OptionToggle::ID_COUNT; }
}  // namespace

std::string_view OptionToggle::IdName(Id id) { return Valid(id) ? TOGGLES[static_cast<int>(id)].name : "?"; }
bool OptionToggle::DefaultFor(Id id) { return Valid(id) ? TOGGLES[static_cast<int>(id)].defaultValue : false; }

void OptionToggle::Start() {
  toggle = GetComponentInChildren<Toggle>(true);
  Load();
  if (Toggle* t = toggle.get()) {
    Ref<OptionToggle> self(this);
    listener_ = t->onValueChanged.AddListener([self](bool on) {
      if (OptionToggle* me = self.get()) me->SetValue(on);
    });
  }
}

void OptionToggle::OnDestroy() {
  // A listener_ below 0 means that nothing is registered, as when Start found no control.
  if (Toggle* t = toggle.get(); t && listener_ >= 0) t->onValueChanged.RemoveListener(listener_);
  listener_ = -1;
}

void OptionToggle::Load() {
  value = PlayerPrefs::HasKey(Key()) ? PlayerPrefs::GetInt(Key()) == 1 : defaultValue;
  // Load may also be called after Start has subscribed; a notification would then mark a loaded
  // value as changed.
  if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(value);
}

void OptionToggle::SetValue(bool newValue) {
  value = newValue;
  changed = true;
  // Takes effect before Save; Options::Apply sets it again from the widget's value.
  if (id == Id::AllowJoystickBinds) KeelInput::SetJoystickBindingEnabled(newValue);
}

void OptionToggle::Save() {
  PlayerPrefs::SetInt(Key(), value ? 1 : 0);
  changed = false;
}

}  // namespace fp
