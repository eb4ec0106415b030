/*
 * Ties one stored float to a Slider control and, where both objects are set, to a music on/off
 * pair. Start loads the value before it subscribes. Control changes and the two music buttons meet
 * in SetValue, which updates the value, the pair and the control, and Save writes the result.
 */
#include "core/option_slider.h"

#include <array>

#include "core/options.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/slider.h"

namespace fp {
namespace {
struct SliderInfo {
  std::string_view name;
  float defaultValue;
};
// Indexed by the Id number, so rows must keep the enum's order: Fov is 2 and reads the third row,
// 60.
constexpr std::array<SliderInfo, OptionSlider::ID_COUNT> SLIDERS = {{
    {"SfxVolume", 1.0f}, {"MusicVolume", 0.5f}, {"Fov", 60.0f}, {"MouseSensitivity", 1.0f},
    {"SniperSensitivity", 1.0f}, {"HelicopterSensitivity", 1.0f}, {"PlaneSensitivity", 1.0f},
    {"VehicleFov", 60.0f}, {"MusicStingVolume", 1.0f}, {"JoystickDeadzone", 0.5f},
}};
bool Valid(OptionSlider::Id id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) < OptionSlider::ID_COUNT; }
}  // namespace

std::string_view OptionSlider::IdName(Id id) { return Valid(id) ? SLIDERS[static_cast<int>(id)].name : "?"; }
float OptionSlider::DefaultFor(Id id) { return Valid(id) ? SLIDERS[static_cast<int>(id)].defaultValue : 0.0f; }

void OptionSlider::Start() {
  slider = GetComponentInChildren<Slider>(true);
  if (MusicOn && MusicOff) ShowMusicPair(PlayerPrefs::GetFloat(Key(), 0.0f) != 0.0f);
  Load();
  if (Slider* s = slider.get()) {
    Ref<OptionSlider> self(this);
    listener_ = s->onValueChanged.AddListener([self](float v) {
      if (OptionSlider* me = self.get()) me->SetValue(v);
    });
  }
}

void OptionSlider::OnDestroy() {
  if (Slider* s = slider.get(); s && listener_ >= 0) s->onValueChanged.RemoveListener(listener_);
  listener_ = -1;
}

void OptionSlider::Load() {
  value = PlayerPrefs::HasKey(Key()) ? PlayerPrefs::GetFloat(Key()) : defaultValue;
  if (Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}

void OptionSlider::ShowMusicPair(bool on) {
  if (GameObject* a = MusicOn.get()) a->SetActive(on);
  if (GameObject* b = MusicOff.get()) b->SetActive(!on);
}

void OptionSlider::SetValue(float newValue) {
  value = newValue;
  changed = true;
  if (MusicOn && MusicOff) ShowMusicPair(value != 0.0f);
  // A music button changes the value without touching the control, so the control is moved here.
  // Doing it without notification keeps the listener from calling SetValue again.
  if (Slider* s = slider.get()) s->SetValueWithoutNotify(value);
  // RealtimeApply reads the volumes back through Options::GetSlider, so value must already be set
  // above.
  if (id == Id::SfxVolume || id == Id::MusicVolume) {
    if (Options* o = Options::instance.get()) o->RealtimeApply();
  }
}

void OptionSlider::Save() {
  PlayerPrefs::SetFloat(Key(), value);
  changed = false;
}

void OptionSlider::OnClickMusicOn() {
  if (GameObject* a = MusicOn.get()) a->SetActive(false);
  if (GameObject* b = MusicOff.get()) b->SetActive(true);
  SetValue(0.0f);
}

// Switching on sets 1 and not the earlier level: from 0.5, off and on again gives 0, then 1.
void OptionSlider::OnClickMusicOff() {
  if (GameObject* a = MusicOn.get()) a->SetActive(true);
  if (GameObject* b = MusicOff.get()) b->SetActive(false);
  SetValue(1.0f);
}

}  // namespace fp
