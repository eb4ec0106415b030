// Flagpoint: the program. Parses the command line, registers the scenes and runs the frame loop,
// in a window or headless.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "app/window_app.h"
#include "frontend/ingame_menu_ui.h"
#include "ai/pathfinding_manager.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/object/template_library.h"
#include "engine/serial/template_loader.h"
#include "modes/placeholder_game_mode.h"
#include "engine/startup/engine_startup.h"
#include "frontend/localisation/multi_lang_const.h"

namespace {

struct Options {
  bool headless = false;
  bool window = false;
  int frames = -1;  // -1: until the game quits
  std::string screenshot;
  std::string navCachePath;  // -generatenavcache: write the island's caches there and quit
  std::string contentDir;  // empty: the content folder the build was configured with
  bool mapSwitch = false;  // a map switch starts the match itself
  // The arguments as the game manager reads them: each game switch and its value in one argument.
  std::vector<std::string> managerArgs;
  std::string map = "island";  // --map: the built-in map of the headless match
  bool night = false;          // --night: its night version
  int matchSeconds = 180;      // --match-seconds: how long the headless match is played
  bool matchSecondsGiven = false;  // a window plays on until closed unless the length is given
};

void PrintUsage() {
  std::printf(
      "usage: flagpoint [--headless] [--window] [--frames N] [--data-dir DIR] [--content-dir DIR] [--screenshot FILE]\n"
      "  --headless      run with no window, no GPU and no audio device\n"
      "  --window        open a window (the default when a display is there)\n"
      "  --frames N      stop after N frames\n"
      "  --data-dir DIR  keep preferences and saves in DIR (else FLAGPOINT_DATA_DIR, else the XDG data folder)\n"
      "  -map SCENE      start a match on a built-in map (\"-map island\"); -custommap PATH, -editmap FILE\n"
      "  -generatenavcache FILE.bytes\n"
      "                  scan the map, write its navigation cache to FILE.bytes and its cover points\n"
      "                  to FILE_coverpoints.bytes, show the meshes (Escape quits; headless quits when written)\n"
      "  -nocontentmods, -noworkshopmods, -modstagingpath DIR, -testcontentmod BUNDLE, -testsession FILE\n"
      "                  game switches: case does not matter; a switch and its value may be one argument\n"
      "  --content-dir DIR  read the built-in content from DIR (else FLAGPOINT_CONTENT_DIR, else the source tree's content/)\n"
      "  --map NAME      the built-in map of the headless match (island, urban, coastal; default island)\n"
      "  --night         play the map's night version\n"
      "  --match-seconds S  play the headless match for S simulated seconds (default 180), then name the winner;\n"
      "                  in a window the match then ends with the victory camera (default: it plays on)\n");
}

// A game switch ("-map island", "-MAP" then "island", "-nocontentmods"): its value is the rest of
// the same argument or, when that is empty, the next argument unless that is a switch itself.
// Returns false with a message when it is malformed; `i` moves past a value taken from the next
// argument.
bool ParseGameSwitch(const std::vector<std::string>& args, size_t& i, Options& o) {
  auto [name, value] = fp::GameManager::SplitCommandLineArgument(args[i]);
  const bool takesValue = fp::GameManager::CommandLineSwitchTakesValue(name);
  if (!takesValue && !value.empty()) {
    std::fprintf(stderr, "flagpoint: %s takes no value, got '%s'\n", name.c_str(), value.c_str());
    return false;
  }
  if (takesValue && value.empty() && i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-')
    value = args[++i];
  if (takesValue && value.empty()) {
    std::fprintf(stderr, "flagpoint: %s needs a value\n", name.c_str());
    return false;
  }
  if (name == "-generatenavcache") {
    if (fp::PathfindingManager::CoverPointListPath(value).empty()) {
      std::fprintf(stderr, "flagpoint: -generatenavcache needs a file ending in .bytes, got '%s'\n", value.c_str());
      return false;
    }
    o.navCachePath = value;
  }
  if (name == "-map" || name == "-custommap" || name == "-editmap") o.mapSwitch = true;
  o.managerArgs.push_back(takesValue ? name + " " + value : name);
  return true;
}

bool ParseArgs(const std::vector<std::string>& args, Options& o) {
  if (!args.empty()) o.managerArgs.push_back(args[0]);
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "flagpoint: %s needs a value\n", a.c_str());
        return false;
      }
      out = args[++i];
      return true;
    };
    // The program's own options reach the manager as they were given (it ignores them).
    const size_t first = i;
    bool gameSwitch = false;
    std::string value;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--frames" || a == "--match-seconds") {
      if (!next(value)) return false;
      int n = -1;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      const int least = a == "--frames" ? 0 : 1;
      // The match length in frames must fit an int too.
      const int most = a == "--frames" ? std::numeric_limits<int>::max() : std::numeric_limits<int>::max() / 60;
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < least || n > most) {
        std::fprintf(stderr, "flagpoint: %s needs a whole number from %d to %d, got '%s'\n", a.c_str(), least, most,
                     value.c_str());
        return false;
      }
      if (a == "--frames") o.frames = n;
      else {
        o.matchSeconds = n;
        o.matchSecondsGiven = true;
      }
    } else if (a == "--data-dir") {
      if (!next(value)) return false;
      if (value.empty()) {
        std::fprintf(stderr, "flagpoint: --data-dir needs a folder, got an empty path\n");
        return false;
      }
    } else if (a == "--generatenavcache") {
      // The long spelling of the game switch.
      if (!next(value)) return false;
      std::vector<std::string> joined{"-generatenavcache " + value};
      size_t at = 0;
      if (!ParseGameSwitch(joined, at, o)) return false;
      gameSwitch = true;
    } else if (a == "--content-dir") {
      if (!next(o.contentDir)) return false;
    } else if (a == "--map") {
      if (!next(o.map)) return false;
    } else if (a == "--night") {
      o.night = true;
    } else if (a == "--screenshot") {
      if (!next(o.screenshot)) return false;
    } else if (a == "--help" || a == "-h") {
      PrintUsage();
      std::exit(0);
    } else if (fp::GameManager::IsCommandLineSwitch(fp::GameManager::SplitCommandLineArgument(a).first)) {
      if (!ParseGameSwitch(args, i, o)) return false;
      gameSwitch = true;
    } else {
      std::fprintf(stderr, "flagpoint: unknown option '%s'\n", a.c_str());
      PrintUsage();
      return false;
    }
    if (!gameSwitch) o.managerArgs.insert(o.managerArgs.end(), args.begin() + static_cast<std::ptrdiff_t>(first),
                                          args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
  return true;
}

// The headless match: prints each scene it enters; on first reaching the main menu it starts a
// match on the chosen map with the default parameters (night mode as asked); back in the menu it
// prints the winner and quits. With a map switch the game manager starts the match itself.
void StartHeadlessMatchFlow(const std::string& map, bool night, bool mapSwitch, int matchSeconds) {
  fp::SceneManager::sceneLoaded().AddListener([](fp::Scene* scene, fp::LoadSceneMode) {
    std::printf("scene: %s\n", scene ? scene->name().c_str() : "(none)");
    std::fflush(stdout);
  });
  fp::app::StartMatchOnFirstMenu(map, night, false, [] {
    fp::GameManager* gm = fp::GameManager::instance.get();
    int winner = fp::GameManager::lastMatchWinner;
    // The team name as the player reads it, in the chosen language.
    std::printf("winner: team %d (%s)\n", winner, gm ? fp::multiLangConst::GetValue(gm->GetTeamName(winner)).c_str() : "?");
    std::fflush(stdout);
    fp::Engine::Quit();
  }, mapSwitch, matchSeconds * 60);
}

// The render test scene's soldiers: both sides' bots in two lines on the terrain.
void SpawnRenderTestSoldiers() {
  fp::PlaceholderGameMode::SpawnSoldierLines(
      {fp::TemplateLibrary::Find("Soldier Eagle"), fp::TemplateLibrary::Find("Soldier Vorn")}, 6, 6.0f);
}

// Headless: a fixed frame time, as fast as the machine goes, so runs are repeatable.
int RunHeadless(const Options& o) {
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  while (!fp::Engine::quitRequested() && (o.frames < 0 || frame < o.frames)) {
    fp::Engine::Frame(dt);
    ++frame;
    // The cache-generation mode ends once the caches are written (or failed to be).
    if (!o.navCachePath.empty())
      if (fp::PathfindingManager* pm = fp::PathfindingManager::instance.get(); pm && !pm->cacheMessage.empty()) {
        std::printf("%s\n", pm->cacheMessage.c_str());
        return pm->cacheError ? 1 : 0;
      }
  }
  fp::Log::Info("Stopped after " + std::to_string(frame) + " frames");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  Options options;
  if (!ParseArgs(args, options)) return 2;
  // An unusable data folder stops the program before anything is read or written, so no
  // setting or save can silently go missing.
  if (std::string error = fp::Application::Init(options.managerArgs); !error.empty()) {
    std::fprintf(stderr, "flagpoint: %s\n", error.c_str());
    return 1;
  }
  if (!options.contentDir.empty()) fp::Application::SetDataPath(options.contentDir);
  fp::StartEngineLibraries();
  fp::GameContent::Load();

  fp::app::RegisterScenes();
  const bool headlessMatch = options.screenshot.empty() && !options.window;
  if (!options.navCachePath.empty()) fp::PathfindingManager::cacheGenerationMode = true;
  if (headlessMatch) StartHeadlessMatchFlow(options.map, options.night, options.mapSwitch, options.matchSeconds);
  // The window plays the map with the player in a soldier until it is closed.
  else if (options.window)
    fp::app::StartMatchOnFirstMenu(options.map, options.night, !options.matchSecondsGiven, {}, options.mapSwitch,
                                   options.matchSeconds * 60);
  fp::SceneManager::LoadScene(0);

  int rc = 0;
  if (!options.screenshot.empty()) rc = fp::RunScreenshot(options.screenshot, options.frames < 0 ? 1 : options.frames, SpawnRenderTestSoldiers);
  else if (options.window)
    // In a match Escape opens and closes the pause menu; elsewhere it quits.
    rc = fp::RunWindowed(options.frames, fp::app::LockCursorToPlayerView, [] { return !fp::IngameMenuUi::instance; });
  else rc = RunHeadless(options);
  fp::Engine::Quit();
  fp::PlayerPrefs::Save();
  // Every scene object goes before the program's static registries do (a terrain or camera left
  // to the exit handlers would unlist itself from a registry already destroyed).
  fp::Engine::Reset();
  return rc;
}
