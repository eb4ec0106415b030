/*
 * Offers the display's sizes and keeps the resolutions list parallel to the dropdown's entries, so
 * that an index picks a size. Start builds both lists, then Load selects the stored size, and the
 * listener is added last. A choice only moves selectedIndex and sets changed; Save stores the size
 * and Apply switches the screen.
 */
#include "core/option_resolution.h"

#include "core/options.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/dropdown.h"

namespace fp {

std::string OptionResolution::Label(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

void OptionResolution::Start() {
  dropdown = GetComponentInChildren<Dropdown>(true);
  resolutions.clear();
  std::vector<std::string> labels;
  for (const Resolution& r : Screen::resolutions()) {
    labels.push_back(Label(r.width, r.height));
    resolutions.emplace_back(r.width, r.height);
  }
  if (Dropdown* d = dropdown.get()) {
    d->ClearOptions();
    d->AddOptions(labels);
  }
  Load();
  if (Dropdown* d = dropdown.get()) {
    Ref<OptionResolution> self(this);
    listener_ = d->onValueChanged.AddListener([self](int v) {
      if (OptionResolution* me = self.get()) {
        me->selectedIndex = v;
        me->changed = true;
      }
    });
  }
}

void OptionResolution::OnDestroy() {
  if (Dropdown* d = dropdown.get(); d && listener_ >= 0) d->onValueChanged.RemoveListener(listener_);
  listener_ = -1;
}

void OptionResolution::Load() {
  // Each missing key falls back to the current screen's measure, so with nothing stored the
  // present size is selected.
  int w = PlayerPrefs::GetInt(KEY_X, Screen::width());
  int h = PlayerPrefs::GetInt(KEY_Y, Screen::height());
  int index = -1;
  for (size_t i = 0; i < resolutions.size(); ++i) {
    if (resolutions[i] == std::pair<int, int>(w, h)) {
      index = static_cast<int>(i);
      break;
    }
  }
  // Both lists must grow together: with two sizes offered and another one stored, the stored size
  // becomes entry 2 in each.
  if (index < 0) {
    resolutions.emplace_back(w, h);
    index = static_cast<int>(resolutions.size()) - 1;
    if (Dropdown* d = dropdown.get()) d->AddOptions(std::vector<std::string>{Label(w, h)});
  }
  selectedIndex = index;
  if (Dropdown* d = dropdown.get()) {
    d->SetValueWithoutNotify(index);
    d->RefreshShownValue();
  }
}

std::pair<int, int> OptionResolution::Selected() const {
  if (resolutions.empty()) return {Screen::width(), Screen::height()};
  int index = selectedIndex;
  // An index outside the list selects the first entry, which exists because the empty case has
  // returned above.
  if (index < 0 || index >= static_cast<int>(resolutions.size())) index = 0;
  return resolutions[static_cast<size_t>(index)];
}

void OptionResolution::Select(int index) {
  if (Dropdown* d = dropdown.get()) {
    d->SetValue(index);  // the control's listener records the choice
    // Without a registered listener nothing else would record the choice, so the lines below do
    // it.
    if (listener_ >= 0) return;
  }
  selectedIndex = index;
  changed = true;
}

void OptionResolution::Save() {
  auto [w, h] = Selected();
  PlayerPrefs::SetInt(KEY_X, w);
  PlayerPrefs::SetInt(KEY_Y, h);
  changed = false;
}

void OptionResolution::Apply() {
  auto [w, h] = Selected();
  Screen::SetResolution(w, h, Options::GetToggle(OptionToggle::Id::FullScreen));
}

}  // namespace fp
