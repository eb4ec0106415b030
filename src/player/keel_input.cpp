#include "player/keel_input.h"

#include <exception>

#include "engine/io/file.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {

std::string KeelInput::ConfigurationPath() { return Application::persistentDataPath() + "/keybinds.txt"; }

bool KeelInput::LoadUserKeybinds() {
  const std::string path = ConfigurationPath();
  if (!File::Exists(path)) return false;
  try {
    std::map<std::string, std::string> loaded;
    for (const std::string& line : File::ReadAllLines(path)) {
      auto eq = line.find('=');
      if (eq == std::string::npos || eq == 0) continue;
      loaded[line.substr(0, eq)] = line.substr(eq + 1);
    }
    bindings_ = std::move(loaded);
    return true;
  } catch (const std::exception& e) {
    Log::Error("Could not read the key bindings file " + path + ": " + e.what());
    return false;
  }
}

void KeelInput::ReplaceMissingBindsWithPreset(const KeelInputPreset& preset) {
  for (const auto& [action, binding] : preset.bindings) bindings_.try_emplace(action, binding);
}

void KeelInput::LoadPreset(const KeelInputPreset& preset) { bindings_ = preset.bindings; }

bool KeelInput::SaveConfiguration() {
  std::string text;
  for (const auto& [action, binding] : bindings_) text += action + "=" + binding + "\n";
  try {
    File::WriteAllText(ConfigurationPath(), text);
    return true;
  } catch (const std::exception& e) {
    Log::Error("Could not write the key bindings file " + ConfigurationPath() + ": " + e.what());
    return false;
  }
}

void KeelInput::Reset() {
  initialized_ = false;
  joystickBindingEnabled_ = false;
  bindings_.clear();
  AXIS_BUTTON_DEADZONE = 0.5f;
  ignoreNumberRowBinds = false;
}

}  // namespace fp
