#include "frontend/save_configuration_page.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/serialized_game_info.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

bool Reserved(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

// Names some file systems keep for devices, whatever the extension.
bool IsDeviceName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL") return true;
  return name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) && name[3] >= '1' && name[3] <= '9';
}

}  // namespace

std::string SaveConfigurationPage::GetFolderPath() { return Application::persistentDataPath() + "/GameConfigurations/"; }

std::string SaveConfigurationPage::SafeConfigurationName(const std::string& typed, std::string* message) {
  std::string name;
  for (char c : typed) name += Reserved(static_cast<unsigned char>(c)) ? '_' : c;
  // Each ".." becomes "_" (built by appending, so runs of dots cannot form a new "..").
  std::string undotted;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '.' && i + 1 < name.size() && name[i + 1] == '.') {
      undotted += '_';
      ++i;
    } else {
      undotted += name[i];
    }
  }
  name = std::move(undotted);
  // Leading and trailing blanks and dots make hidden or unopenable files on some systems.
  auto keep = [](char c) { return c != ' ' && c != '.'; };
  name.erase(name.begin(), std::find_if(name.begin(), name.end(), keep));
  name.erase(std::find_if(name.rbegin(), name.rend(), keep).base(), name.end());
  if (name.size() > MAX_NAME_LENGTH) name.resize(MAX_NAME_LENGTH);
  if (IsDeviceName(name)) name.insert(name.begin(), '_');
  if (name.empty()) name = DEFAULT_NAME;
  if (message) {
    message->clear();
    if (!typed.empty() && name != typed)
      *message = "The configuration name '" + typed + "' was saved as '" + name +
                 "': path separators, '..' and reserved characters are not allowed in a name";
  }
  return name;
}

std::string SaveConfigurationPage::ConfigurationPath(const std::string& typed, std::string* message) {
  return GetFolderPath() + SafeConfigurationName(typed, message) + EXTENSION;
}

SerialResult SaveConfigurationPage::Save(const std::string& typed, const GameInfoContainer& teams,
                                         bool playerHasAllWeapons, std::string* message) {
  std::string changed;
  const std::string path = ConfigurationPath(typed, &changed);
  if (!changed.empty()) Log::Warning(changed);
  if (message) *message = changed;
  SerializedGameInfo info(teams);
  info.playerHasAllWeapons = playerHasAllWeapons;
  SerialResult r = info.WriteToFile(path);
  if (!r) Log::Error("Could not save the configuration: " + r.message());
  return r;
}

}  // namespace fp
