/*
 * Ties one stored integer to a Dropdown control. Start finds the control, loads the value into it
 * and only then subscribes, after which a change of the control goes to SetValue. The new value
 * stays in memory, marked as changed, until Save writes it.
 */
#include "core/option_dropdown.h"

#include <array>

#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/dropdown.h"

namespace fp {
namespace {
struct DropdownInfo {
  std::string_view name;
  int defaultValue;
};
// Indexed by the Id number, so the order must match the enum: Difficulty is 4 and reads the fifth
// row. The names also form the preference keys.
constexpr std::array<DropdownInfo, OptionDropdown::ID_COUNT> DROPDOWNS = {{
    {"Quality", 2}, {"TerrainQuality", 1}, {"VegetationDensity", 3}, {"VegetationDrawDistance", 2},
    {"Difficulty", 0}, {"BotNames", 0}, {"DrawDistance", 1}, {"Bloom", 1}, {"AmbientOcclusion", 0},
    {"AntiAliasing", 1}, {"MuzzleFlashLight", 1},
}};
bool Valid(OptionDropdown::Id id) {
  return static_cast<int>(id) >= 0 && static_cast<int>(id) < OptionDropdown::ID_COUNT;
}
}  // namespace

std::string_view OptionDropdown::IdName(Id id) { return Valid(id) ? DROPDOWNS[static_cast<int>(id)].name : "?"; }
int OptionDropdown::DefaultFor(Id id) { return Valid(id) ? DROPDOWNS[static_cast<int>(id)].defaultValue : 0; }

void OptionDropdown::Start() {
  dropdown = GetComponentInChildren<Dropdown>(true);
  Load();
  if (Dropdown* d = dropdown.get()) {
    // The listener holds a Ref and not a bare pointer, so it can tell when this component is gone.
    Ref<OptionDropdown> self(this);
    listener_ = d->onValueChanged.AddListener([self](int v) {
      if (OptionDropdown* me = self.get()) me->SetValue(v);
    });
  }
}

void OptionDropdown::OnDestroy() {
  if (Dropdown* d = dropdown.get(); d && listener_ >= 0) d->onValueChanged.RemoveListener(listener_);
  listener_ = -1;
}

void OptionDropdown::Load() {
  value = PlayerPrefs::HasKey(Key()) ? PlayerPrefs::GetInt(Key()) : defaultValue;
  if (Dropdown* d = dropdown.get()) d->SetValueWithoutNotify(value);
}

void OptionDropdown::SetValue(int newValue) {
  value = newValue;
  changed = true;
}

void OptionDropdown::Save() {
  PlayerPrefs::SetInt(Key(), value);
  changed = false;
}

}  // namespace fp
