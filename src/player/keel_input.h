#pragma once
// The key-binding library. This holds the switches the game core sets so far and the binding
// table the options screen starts, saves and loads presets into.
#include <map>
#include <memory>
#include <string>

namespace fp {

// A named set of bindings: action name -> binding ("W", "Mouse0", "Joystick1Button0" ...).
struct KeelInputPreset {
  std::string name;
  std::map<std::string, std::string> bindings;
};

class KeelInput {
 public:
  // While set, bindings on the number-row keys 0 to 9 are ignored; cleared on every scene load.
  static inline bool ignoreNumberRowBinds = false;
  // Dead zone within which a joystick axis used as a button counts as released; the options
  // write it on every apply.
  static inline float AXIS_BUTTON_DEADZONE = 0.5f;

  static bool IsInitialized() { return initialized_; }
  static void Initialize() { initialized_ = true; }
  // The user's bindings file ("keybinds.txt" in the persistent data folder, one "action=binding"
  // a line); false when there is none or it cannot be read.
  static bool LoadUserKeybinds();
  // Fills the actions without a binding from the preset.
  static void ReplaceMissingBindsWithPreset(const KeelInputPreset& preset);
  static void LoadPreset(const KeelInputPreset& preset);
  // Writes the bindings file; false (and an error in the log) when it cannot be written.
  static bool SaveConfiguration();
  static std::string ConfigurationPath();
  static void SetJoystickBindingEnabled(bool enabled) { joystickBindingEnabled_ = enabled; }
  static bool joystickBindingEnabled() { return joystickBindingEnabled_; }
  static const std::map<std::string, std::string>& bindings() { return bindings_; }
  // Forgets the bindings and the initialised state (tests).
  static void Reset();

 private:
  static inline bool initialized_ = false;
  static inline bool joystickBindingEnabled_ = false;
  static inline std::map<std::string, std::string> bindings_;
};

}  // namespace fp
