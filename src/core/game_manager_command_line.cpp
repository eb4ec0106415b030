// The game manager's command-line switches: a map start, the map editor, content mods off, the
// mod staging folder, the content-mod test mode, the script test session and the
// navigation-cache generation mode.
#include <cctype>
#include <filesystem>
#include <fstream>

#include "core/game_manager.h"
#include "editor/scene_constructor.h"
#include "engine/render/screen.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/ui/event_system.h"
#include "mods/mod_manager.h"
#include "scripting/ingame_debug_gizmos.h"
#include "scripting/script_console.h"
#include "scripting/vornscript_manager.h"

namespace fp {
namespace {

// A map file named relative to the working folder is opened there, not in the level folder.
std::string FromWorkingFolder(const std::string& value) {
  std::error_code ec;
  if (std::filesystem::path(value).is_absolute() || !std::filesystem::is_regular_file(value, ec)) return value;
  std::filesystem::path full = std::filesystem::absolute(value, ec);
  return ec ? value : full.lexically_normal().string();
}

constexpr const char* VALUE_SWITCHES[] = {"-generatenavcache", "-custommap", "-editmap",     "-map",
                                          "-testcontentmod",   "-testsessionid", "-testsession", "-modstagingpath"};
constexpr const char* FLAG_SWITCHES[] = {"-nocontentmods", "-noworkshopmods"};

// Resident memory of the process in bytes (0 where it cannot be read).
long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * 4096;
}

}  // namespace

std::pair<std::string, std::string> GameManager::SplitCommandLineArgument(const std::string& argument) {
  // The switch is the first word; the value is the rest after the blanks that follow it, as it
  // stands (a path with two blanks in a row keeps them), without blanks at its end.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t at = 0;
  while (at < argument.size() && blank(argument[at])) ++at;
  size_t end = at;
  while (end < argument.size() && !blank(argument[end])) ++end;
  std::string first = argument.substr(at, end - at);
  while (end < argument.size() && blank(argument[end])) ++end;
  size_t last = argument.size();
  while (last > end && blank(argument[last - 1])) --last;
  std::string value = argument.substr(end, last - end);
  for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return {first, value};
}

bool GameManager::CommandLineSwitchTakesValue(const std::string& s) {
  for (const char* v : VALUE_SWITCHES)
    if (s == v) return true;
  return false;
}

bool GameManager::IsCommandLineSwitch(const std::string& s) {
  if (CommandLineSwitchTakesValue(s)) return true;
  for (const char* v : FLAG_SWITCHES)
    if (s == v) return true;
  return false;
}

void GameManager::Start() {
  if (IngameDebugGizmos* gizmos = IngameDebugGizmos::instance.get()) gizmos->SetEnabled(testContentModMode);
  UpdateUiScale(Screen::height());
  session.teamInfo = GameInfoContainer::Default();
  if (EventSystem* events = EventSystem::current()) events->sendNavigationEvents = false;
  for (const std::string& argument : Application::commandLineArgs()) {
    auto [switchName, value] = SplitCommandLineArgument(argument);
    HandleCommandLineArgument(switchName, value);
  }
}

void GameManager::HandleCommandLineArgument(const std::string& switchName, const std::string& value) {
  ModManager* mods = ModManager::instance.get();
  auto start = [this](InstantActionMaps::MapEntry entry) {
    ResetGameModeParameters();
    StartLevel(std::move(entry), session.gameModeParameters);
  };
  if (switchName == "-generatenavcache") {
    Log::Info("Generate cache mode enabled");
    navCacheWritebackPath = value;
    generateNavCache = true;
    if (mods) mods->noContentMods = true;
  } else if (switchName == "-custommap") {
    Log::Info("Load custom map: " + value);
    InstantActionMaps::MapEntry entry;
    entry.isCustomMap = true;
    entry.sceneName = FromWorkingFolder(value);
    start(entry);
  } else if (switchName == "-editmap") {
    Log::Info("Load custom map: " + value);
    start(SceneConstructor::InstantActionMapsEntry(FromWorkingFolder(value), SceneConstructor::Mode::Edit));
  } else if (switchName == "-map") {
    Log::Info("Load map: " + value);
    InstantActionMaps::MapEntry entry;
    entry.isCustomMap = false;
    entry.sceneName = value;
    start(entry);
  } else if (switchName == "-nocontentmods") {
    if (mods) mods->noContentMods = true;
  } else if (switchName == "-noworkshopmods") {
    if (mods) mods->noWorkshopMods = true;
  } else if (switchName == "-testcontentmod") {
    TestContentMod(value);
  } else if (switchName == "-testsessionid" || switchName == "-testsession") {
    VornscriptManager::OnStartTestSession(value);
  } else if (switchName == "-modstagingpath") {
    if (mods) mods->modStagingPathOverride = value;
  }
}

void GameManager::TestContentMod(const std::string& path) {
  if (!testContentModMode) {
    testContentModMode = true;
    EnterContentModTestMode();
    ModManager::ClearContentModData();
    session.teamInfo.LoadOfficial();
  }
  const long long before = ResidentBytes();
  std::string error;
  ModInformation* mod = ModManager::LoadSingleModContentBundle(path, error);
  if (!mod) {
    // A bundle that cannot be read is reported; the game starts without it. A bundle that failed
    // to load has its loading dialog's line ("- mod: Could not load content mod at ...").
    ScriptConsole::LogError(error.rfind("- ", 0) == 0 ? error : "Could not load content mod: " + error);
    return;
  }
  const long long after = ResidentBytes();
  ScriptConsole::LogInfo("Loaded content mod: {0}, memory usage: {1} MB", path,
                         static_cast<int>((after - before) / 1000000));
  session.teamInfo.AdditiveLoadSingleMod(*mod);
  // A tested bundle's mutators start enabled. When the match's mutators were already taken (the
  // level started before the bundle loaded), they join the match too, or they would never spawn.
  if (session.mutators)
    for (SerializedMutatorInfo& m : ModManager::ChosenMutatorsOf(mod)) session.mutators->push_back(std::move(m));
}

void GameManager::EnterContentModTestMode() {
  if (IngameDebugGizmos* gizmos = IngameDebugGizmos::instance.get()) gizmos->SetEnabled(true);
  if (ModManager* mods = ModManager::instance.get()) mods->noContentMods = true;
  ModManager::testingContentMod = true;
}

}  // namespace fp
