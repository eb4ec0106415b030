#pragma once
// A numeric setting of the options screen, stored as a float under "s_" + the id's name. A slider
// may carry a music on/off button pair that mirrors whether its value is 0.
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Slider;
class GameObject;

class OptionSlider : public MonoBehaviour {
 public:
  enum class Id {
    SfxVolume = 0, MusicVolume = 1, Fov = 2, MouseSensitivity = 3, SniperSensitivity = 4,
    HelicopterSensitivity = 5, PlaneSensitivity = 6, VehicleFov = 7, MusicStingVolume = 8, JoystickDeadzone = 9
  };
  static constexpr int ID_COUNT = 10;
  static constexpr std::string_view KEY_PREFIX = "s_";
  static std::string_view IdName(Id id);
  static float DefaultFor(Id id);
  static std::string KeyFor(Id id) { return std::string(KEY_PREFIX) + std::string(IdName(id)); }

  OptionSlider() = default;
  explicit OptionSlider(Id id) : id(id), defaultValue(DefaultFor(id)), value(defaultValue) {}

  Id id = Id::SfxVolume;
  float defaultValue = 1.0f;
  float value = 1.0f;
  bool changed = false;
  Ref<Slider> slider;
  // Optional music on/off pair: MusicOn shows while the value is not 0, MusicOff while it is.
  Ref<GameObject> MusicOn;
  Ref<GameObject> MusicOff;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("defaultValue", defaultValue);
    v("value", value);
    v("slider", slider);
    v("MusicOn", MusicOn);
    v("MusicOff", MusicOff);
  }

  std::string Key() const { return KeyFor(id); }
  void Start() override;
  void OnDestroy() override;
  void Load();
  // Bound to the control: takes the value, updates the music pair and the control, and applies
  // the volumes at once for the two volume sliders.
  virtual void SetValue(float newValue);
  void Save();
  void OnClickMusicOn();
  void OnClickMusicOff();

 private:
  void ShowMusicPair(bool on);
  int listener_ = -1;
};

}  // namespace fp
