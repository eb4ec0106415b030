#pragma once
// An on/off setting of the options screen. It knows its id, loads its value from the preferences
// store under "t_" + the id's name (stored as 1 or 0; only 1 reads as on) when it starts, follows
// its Toggle control, and writes the value back on Save.
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Toggle;

class OptionToggle : public MonoBehaviour {
 public:
  enum class Id {
    Hitmarkers = 0, AutoReload = 1, ToggleAim = 2, ToggleCrouch = 3, BoxMen = 4, FullScreen = 5,
    WeatherEffects = 6, HDR = 7, ColorCorrection = 8, AllowJoystickBinds = 9, ClothPhysics = 10,
    AutoLoadLastVehicleMod = 11, KillIndicator = 12, LimitFramerate = 13, NeverendingBattles = 14
  };
  static constexpr int ID_COUNT = 15;
  static constexpr std::string_view KEY_PREFIX = "t_";
  // The enumerator's name ("Hitmarkers"); "?" for a value outside the list.
  static std::string_view IdName(Id id);
  // The value a fresh install starts with.
  static bool DefaultFor(Id id);
  static std::string KeyFor(Id id) { return std::string(KEY_PREFIX) + std::string(IdName(id)); }

  OptionToggle() = default;
  explicit OptionToggle(Id id) : id(id), defaultValue(DefaultFor(id)), value(defaultValue) {}

  Id id = Id::Hitmarkers;
  bool defaultValue = true;
  bool value = true;
  bool changed = false;
  // The control among the children, found at start.
  Ref<Toggle> toggle;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("defaultValue", defaultValue);
    v("value", value);
    v("toggle", toggle);
  }

  std::string Key() const { return KeyFor(id); }
  void Start() override;
  void OnDestroy() override;
  void Load();
  // Bound to the control's value change. The joystick-binding toggle also switches joystick
  // binding in the key-binding library at once.
  virtual void SetValue(bool newValue);
  void Save();

 private:
  int listener_ = -1;
};

}  // namespace fp
