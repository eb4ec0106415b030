#pragma once
// The instant-action page's saved match configurations: where they live and the file a typed
// name becomes. A name can never reach outside the configuration folder: path separators, "..",
// characters that file systems reserve and reserved device names are replaced, with a message.
#include <string>

#include "core/game_info_container.h"
#include "engine/serial/serial_error.h"

namespace fp {

class SaveConfigurationPage {
 public:
  static constexpr const char* DEFAULT_NAME = "MyNewConfig";
  static constexpr const char* EXTENSION = ".dgc";
  // Longest file name kept from a typed name, without the extension.
  static constexpr size_t MAX_NAME_LENGTH = 100;

  // The persistent data folder + "/GameConfigurations/".
  static std::string GetFolderPath();
  // The plain file name (without extension) for a typed name: DEFAULT_NAME when empty; `message`
  // says what was replaced, empty when the name was kept as typed.
  static std::string SafeConfigurationName(const std::string& typed, std::string* message = nullptr);
  // GetFolderPath() + the safe name + ".dgc".
  static std::string ConfigurationPath(const std::string& typed, std::string* message = nullptr);
  // Saves both teams' equipment, the enabled mutators and the all-weapons switch under the name.
  static SerialResult Save(const std::string& typed, const GameInfoContainer& teams, bool playerHasAllWeapons,
                           std::string* message = nullptr);
};

}  // namespace fp
