// Flagpoint: the program. Parses the command line, registers the scenes and runs the frame loop,
// in a window or headless.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/match_flow.h"
#include "app/match_report.h"
#include "app/scene_catalogue.h"
#include "app/window_app.h"
#include "app/weapon_icon_tool.h"
#include "frontend/ingame_menu_ui.h"
#include "frontend/loading_screen.h"
#include "frontend/menus/main_menu.h"
#include "ai/pathfinding_manager.h"
#include "core/game_content.h"
#include "editor/map_descriptor.h"
#include "editor/map_descriptor_exception.h"
#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/object/template_library.h"
#include "engine/serial/template_loader.h"
#include "actors/actor_manager.h"
#include "core/options.h"
#include "modes/capture_point.h"
#include "modes/game_mode_base.h"
#include "modes/point_match.h"
#include "scripting/vornscript_manager.h"
#include "engine/startup/engine_startup.h"
#include "core/multi_lang_const.h"
#include "services/scene_game_login.h"

namespace {

struct Options {
  bool headless = false;
  bool window = false;
  int frames = -1;  // -1: until the game quits
  std::string screenshot;
  std::string weaponIcons;
  std::string mapPreview;   // --map-preview: write the --map map's minimap picture there and quit  // --weapon-icons: photograph the catalogue's weapons into this folder and quit
  std::string navCachePath;  // -generatenavcache: write the island's caches there and quit
  std::string contentDir;  // empty: the content folder the build was configured with
  bool mapSwitch = false;  // a map switch starts the match itself
  bool editMap = false;    // -editmap: the switch opens the editor, where no match starts
  // The arguments as the game manager reads them: each game switch and its value in one argument.
  std::vector<std::string> managerArgs;
  std::string map = "island";  // --map: the built-in map of the headless match
  bool mapGiven = false;       // --map was given: a screenshot shows that map's match
  bool night = false;          // --night: its night version
  int matchSeconds = 0;        // --match-seconds: the most simulated seconds the headless match is played (0: to its end)
  std::string mode;            // --mode: the game mode's name (empty: the default point match)
  int actors = -1;             // --actors: the match's actor count (below 0: the map's suggestion)
  std::string mapSwitchScene;  // -map SCENE: checked against the maps once the content folder is known
  // The switches seen so far (a repeated one is refused) and the content bundles named (each once).
  std::set<std::string> seen;
  std::set<std::string> bundles;
  int seed = -1;               // --seed: the shared random generator's seed (below 0: its own start state)
  std::string scene;           // --scene: a scene opened from the first menu instead of a match
};

// The program's own options; a value that is one of them (or a game switch) is refused, since it
// is the next option given without the value before it.
constexpr const char* PROGRAM_OPTIONS[] = {"--headless", "--window",     "--frames", "--match-seconds", "--actors",
                                           "--data-dir", "--content-dir", "--map",   "--mode",          "--night",
                                           "--screenshot", "--scene", "--seed", "--generatenavcache", "--help", "-h"};

bool IsKnownSwitch(const std::string& a) {
  for (const char* o : PROGRAM_OPTIONS)
    if (a == o) return true;
  return fp::GameManager::IsCommandLineSwitch(fp::GameManager::SplitCommandLineArgument(a).first);
}

// The most soldiers a match may have: more take minutes to set up and do not fit the maps.
constexpr int MAX_ACTORS = 300;

// A switch given a second time is refused: which of the two was meant cannot be told. The three
// map switches count as one.
bool FirstTime(Options& o, const std::string& name) {
  const std::string key = name == "-custommap" || name == "-editmap" ? "-map" : name == "--generatenavcache" ? "-generatenavcache" : name;
  if (o.seen.insert(key).second) return true;
  if (key == "-map" && name != "-map")
    std::fprintf(stderr, "flagpoint: %s: only one of -map, -custommap and -editmap may be given, once\n", name.c_str());
  else
    std::fprintf(stderr, "flagpoint: %s was given more than once; give it once\n", name.c_str());
  return false;
}

// The names --mode takes, by game-mode type.
struct ModeName {
  const char* name;
  fp::GameModeType type;
};
constexpr ModeName MODE_NAMES[] = {{"point", fp::GameModeType::PointMatch},
                                   {"domination", fp::GameModeType::Domination},
                                   {"skirmish", fp::GameModeType::Skirmish},
                                   {"specops", fp::GameModeType::SpecOps},
                                   {"battalion", fp::GameModeType::Battalion},
                                   {"haunted", fp::GameModeType::Haunted},
                                   {"test", fp::GameModeType::Test}};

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
      "  --match-seconds S  end the headless match after at most S simulated seconds (default: play it to its end)\n"
      "  --mode NAME     the game mode: point (default), domination, skirmish, specops, battalion, haunted or test\n"
      "  --actors N      the match's number of soldiers, the player's included (default: the map's suggestion)\n"
      "  --seed N        seed the game's random numbers with N (runs come out close, not bit-identical)\n"
      "  --scene NAME    open that scene (\"Dialog\": the dialog canvas) from the first menu instead of a match;\n"
      "                  headless, the program quits when the scene returns to the menu; with --screenshot FILE\n"
      "                  that scene --frames N frames after it opened\n"
      "  --screenshot FILE what the window shows after --frames N frames (default 1): the title, then the\n"
      "                  menus; with --map NAME or -map SCENE the match on that map as the player sees it,\n"
      "                  the minimap open, N frames after the player spawned; with -editmap FILE the\n"
      "                  editor N frames after the program started\n"
      "  --weapon-icons DIR  photograph every catalogue weapon offscreen into DIR (one PNG per weapon\n"
      "                  template; content/textures/weapons is where the game reads them) and quit\n"
      "  --map-preview FILE  with --map NAME: write the minimap camera's picture of that map to FILE (the\n"
      "                  play page's tiles show content/textures/maps/NAME.png) and quit\n");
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
    if (i + 1 < args.size() && IsKnownSwitch(args[i + 1]))
      std::fprintf(stderr, "flagpoint: %s needs a value, got the switch '%s'\n", name.c_str(), args[i + 1].c_str());
    else
      std::fprintf(stderr, "flagpoint: %s needs a value\n", name.c_str());
    return false;
  }
  if (takesValue && IsKnownSwitch(value)) {
    std::fprintf(stderr, "flagpoint: %s needs a value, got the switch '%s'\n", name.c_str(), value.c_str());
    return false;
  }
  if (name == "-testcontentmod") {
    // The same bundle named again is loaded once.
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(value, ec);
    if (!o.bundles.insert(ec ? value : canonical.string()).second) {
      std::fprintf(stderr, "flagpoint: -testcontentmod '%s' was given before; it is loaded once\n", value.c_str());
      return true;
    }
  } else if (!FirstTime(o, name)) {
    return false;
  }
  if (name == "-custommap") {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(value, ec)) {
      std::fprintf(stderr, "flagpoint: -custommap: there is no map file at '%s'\n", value.c_str());
      return false;
    }
    // Read it now, so a broken map is reported here rather than behind the loading screen.
    try {
      fp::MapDescriptor::ReadFile(value);
    } catch (const fp::MapDescriptorException& e) {
      const std::string cause = e.causeMessage();
      std::fprintf(stderr, "flagpoint: -custommap: '%s' is not a map file: %s%s%s\n", value.c_str(), e.what(),
                   cause.empty() ? "" : " ", cause.c_str());
      return false;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "flagpoint: -custommap: cannot read '%s': %s\n", value.c_str(), e.what());
      return false;
    }
  }
  if (name == "-map") o.mapSwitchScene = value;
  if (name == "-generatenavcache") {
    if (fp::PathfindingManager::CoverPointListPath(value).empty()) {
      std::fprintf(stderr, "flagpoint: -generatenavcache needs a file ending in .bytes, got '%s'\n", value.c_str());
      return false;
    }
    o.navCachePath = value;
  }
  if (name == "-map" || name == "-custommap" || name == "-editmap") o.mapSwitch = true;
  if (name == "-editmap") o.editMap = true;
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
      if (IsKnownSwitch(args[i + 1])) {
        std::fprintf(stderr, "flagpoint: %s needs a value, got the switch '%s'\n", a.c_str(), args[i + 1].c_str());
        return false;
      }
      out = args[++i];
      return true;
    };
    // The program's own options may be given once each.
    if (a.size() > 2 && a[0] == '-' && a[1] == '-' && IsKnownSwitch(a) && a != "--generatenavcache" && !FirstTime(o, a))
      return false;
    // The program's own options reach the manager as they were given (it ignores them).
    const size_t first = i;
    bool gameSwitch = false;
    std::string value;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--frames" || a == "--match-seconds" || a == "--actors" || a == "--seed") {
      if (!next(value)) return false;
      int n = -1;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      const int least = a == "--match-seconds" ? 1 : 0;
      // The match length in frames must fit an int too; a match has at most a few hundred soldiers.
      const int most = a == "--frames" || a == "--seed" ? std::numeric_limits<int>::max()
                       : a == "--match-seconds"         ? std::numeric_limits<int>::max() / 60
                                                        : MAX_ACTORS;
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < least || n > most) {
        std::fprintf(stderr, "flagpoint: %s needs a whole number from %d to %d, got '%s'\n", a.c_str(), least, most,
                     value.c_str());
        return false;
      }
      if (a == "--frames") o.frames = n;
      else if (a == "--actors") o.actors = n;
      else if (a == "--seed") o.seed = n;
      else o.matchSeconds = n;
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
      o.mapGiven = true;
    } else if (a == "--mode") {
      if (!next(o.mode)) return false;
    } else if (a == "--scene") {
      if (!next(o.scene)) return false;
    } else if (a == "--night") {
      o.night = true;
    } else if (a == "--screenshot") {
      if (!next(o.screenshot)) return false;
    } else if (a == "--map-preview") {
      if (!next(o.mapPreview)) return false;
    } else if (a == "--weapon-icons") {
      if (!next(o.weaponIcons)) return false;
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

// The content folder has the start-up scenes, and the maps the map switches name are maps of it.
bool CheckContentFolder(const Options& o) {
  const std::string dir = fp::Application::dataPath();
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::path(dir) / "templates", ec) &&
      !std::filesystem::is_directory(std::filesystem::path(dir) / "scenes", ec)) {
    std::fprintf(stderr, "flagpoint: the content folder %s has no templates/ and no scenes/ folder: nothing to play\n",
                 dir.c_str());
    return false;
  }
  auto isMap = [&](const std::string& name, const char* option) {
    if (fp::GameContent::HasSceneDocument("maps", name)) return true;
    std::string maps;
    for (const std::string& m : fp::GameContent::SceneDocumentNames("maps"))
      if (m.find(fp::LoadingScreen::NIGHT_SUFFIX) == std::string::npos) maps += (maps.empty() ? "" : ", ") + m;
    std::fprintf(stderr, "flagpoint: %s: '%s' is not a map (the maps: %s)\n", option, name.c_str(), maps.c_str());
    return false;
  };
  if (o.mapGiven && !isMap(o.map, "--map")) return false;
  if (!o.mapSwitchScene.empty() && !isMap(o.mapSwitchScene, "-map")) return false;
  return true;
}

// The game mode template --mode names, from the manager template's list by type; none with a
// message when the name is unknown or that mode has no template. An empty name is the default.
bool FindModeTemplate(const std::string& name, fp::Ref<fp::GameObject>& out) {
  if (name.empty()) return true;
  const ModeName* known = nullptr;
  for (const ModeName& m : MODE_NAMES)
    if (name == m.name) known = &m;
  if (!known) {
    std::fprintf(stderr, "flagpoint: unknown game mode '%s' (point, domination, skirmish, specops, battalion, haunted or test)\n", name.c_str());
    return false;
  }
  fp::GameObject* managers = fp::TemplateLibrary::Find("_Managers");
  fp::GameManager* gm = managers ? managers->GetComponent<fp::GameManager>() : nullptr;
  const size_t i = static_cast<size_t>(known->type);
  if (gm && i < gm->officialGameModePrefabs.size()) out = gm->officialGameModePrefabs[i];
  if (!out) {
    std::fprintf(stderr, "flagpoint: the game mode '%s' has no template\n", name.c_str());
    return false;
  }
  return true;
}

// The point match's score line.
std::string ScoreLine(const fp::PointMatch& pm) {
  return "score: blue " + std::to_string(pm.blueScore) + ", red " + std::to_string(pm.redScore) + "; flags: blue " +
         std::to_string(pm.blueFlags) + ", red " + std::to_string(pm.redFlags);
}

// The headless match: prints each scene it enters; on first reaching the main menu it starts a
// match on the chosen map with the default parameters (night mode, game mode and actor count as
// asked); each capture point taken prints the score; the match end prints the winner, and back in
// the menu the program quits. With a map switch the game manager starts the match itself.
void StartHeadlessMatchFlow(const Options& o, const fp::app::MatchSettings& settings) {
  fp::SceneManager::sceneLoaded().AddListener([](fp::Scene* scene, fp::LoadSceneMode) {
    std::printf("scene: %s\n", scene ? scene->name().c_str() : "(none)");
    std::fflush(stdout);
  });
  fp::PointMatch::onOwnerChanged.AddListener([](const fp::PointMatch* pm, const fp::CapturePoint* point, int previous) {
    std::printf("%6.1f s  capture point %s: team %d -> team %d; %s\n", pm->ElapsedTime(),
                point ? point->gameObject()->name().c_str() : "?", previous, point ? point->owner : -1,
                ScoreLine(*pm).c_str());
    std::fflush(stdout);
  });
  fp::VornscriptManager::events().onMatchEnd.AddListener([](int winner) {
    fp::GameModeBase* mode = fp::GameModeBase::instance.get();
    std::printf("match over after %.1f simulated s: team %d wins", mode ? mode->ElapsedTime() : 0.0f, winner);
    if (auto* pm = dynamic_cast<fp::PointMatch*>(mode)) std::printf("; %s", ScoreLine(*pm).c_str());
    std::printf("\n");
    std::fflush(stdout);
  });
  fp::app::StartMatchOnFirstMenu(o.map, o.night, [] {
    fp::GameManager* gm = fp::GameManager::instance.get();
    int winner = fp::GameManager::lastMatchWinner;
    // The team name as the player reads it, in the chosen language.
    std::printf("winner: team %d (%s)\n", winner, gm ? fp::multiLangConst::GetValue(gm->GetTeamName(winner)).c_str() : "?");
    std::fflush(stdout);
    fp::Engine::Quit();
  }, o.mapSwitch, settings);
}

// Headless: a fixed frame time, as fast as the machine goes, so runs are repeatable.
int RunHeadless(const Options& o) {
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  fp::Ref<fp::GameModeBase> announced;
  static fp::app::MatchReport report;
  report.Attach();
  while (!fp::Engine::quitRequested() && (o.frames < 0 || frame < o.frames)) {
    fp::Engine::Frame(dt);
    ++frame;
    fp::app::DeployPlayerWhenDead();
    if (o.navCachePath.empty()) report.Frame();
    // A new match: its soldiers per team, the player's included.
    if (fp::GameModeBase* mode = fp::GameModeBase::instance.get(); mode && mode != announced.get()) {
      announced = mode;
      std::printf("soldiers: team 0 %zu, team 1 %zu\n", fp::ActorManager::ActorsOnTeam(0).size(),
                  fp::ActorManager::ActorsOnTeam(1).size());
      std::fflush(stdout);
    }
    // The optional cap on the match's length ends the run with the score so far.
    if (o.matchSeconds > 0)
      if (fp::GameModeBase* mode = fp::GameModeBase::instance.get(); mode && !fp::GameManager::gameOver &&
                                                                       mode->ElapsedTime() >= static_cast<float>(o.matchSeconds)) {
        std::printf("stopped: the match reached the %d s cap without a winner", o.matchSeconds);
        if (auto* pm = dynamic_cast<fp::PointMatch*>(mode)) std::printf("; %s", ScoreLine(*pm).c_str());
        std::printf("\n");
        std::fflush(stdout);
        return 0;
      }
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
  if (!CheckContentFolder(options)) return 2;
  fp::StartEngineLibraries();
  fp::GameContent::Load();
  if (!options.weaponIcons.empty()) {
    const int rc = fp::app::WriteWeaponIcons(options.weaponIcons);
    fp::Engine::Quit();
    return rc;
  }
  if (options.seed >= 0) fp::Random::InitState(static_cast<uint32_t>(options.seed));

  fp::app::RegisterScenes();
  fp::app::MatchSettings settings;
  if (!FindModeTemplate(options.mode, settings.gameModePrefab)) return 2;
  settings.actorCount = options.actors;
  // A screenshot with a map shows that map's match; without one, what the window shows at that
  // frame (the title, then the menus).
  // With -editmap it shows the editor: the level opens there, and no match starts.
  const bool editShot = !options.screenshot.empty() && options.editMap;
  const bool matchShot = !options.screenshot.empty() && (options.mapGiven || options.mapSwitch) && !editShot;
  const bool previewShot = !options.mapPreview.empty();
  const bool headlessMatch = options.screenshot.empty() && !options.window && options.scene.empty() && !previewShot;
  if (!options.navCachePath.empty()) fp::PathfindingManager::cacheGenerationMode = true;
  if (!options.scene.empty()) {
    const bool headless = options.screenshot.empty() && !options.window;
    fp::app::OpenSceneOnFirstMenu(options.scene, [headless] {
      if (headless) fp::Application::Quit();
    });
  } else if (headlessMatch) StartHeadlessMatchFlow(options, settings);
  // The window starts at the menu's title page, where the player picks the map and the mode on
  // the play page; a map named with --map (and the screenshot's match) starts directly, and a
  // map switch has the game manager start its map.
  else if ((options.window && options.mapGiven) || matchShot || previewShot || editShot)
    fp::app::StartMatchOnFirstMenu(options.map, options.night, {}, options.mapSwitch, settings);
  // A player at the window chooses on the title; every other run goes straight on to the menu.
  fp::SceneGameLogin::waitForPlayer = options.window && !options.mapGiven && !options.mapSwitch && options.scene.empty() &&
                                      options.screenshot.empty() && !previewShot;
  fp::SceneManager::LoadScene(0);

  int rc = 0;
  if (previewShot) rc = fp::app::RunMapPreview(options.mapPreview);
  else if (matchShot) rc = fp::app::RunMatchScreenshot(options.screenshot, options.frames < 0 ? 1 : options.frames);
  else if (!options.screenshot.empty() && !options.scene.empty())
    rc = fp::RunSceneScreenshot(options.screenshot, options.scene, options.frames < 0 ? 1 : options.frames);
  else if (!options.screenshot.empty()) rc = fp::RunScreenshot(options.screenshot, options.frames < 0 ? 1 : options.frames);
  else if (options.window)
    // In a match Escape opens and closes the pause menu and in the menu's pages it goes back; on
    // the title page and elsewhere it quits.
    rc = fp::RunWindowed(options.frames, fp::app::LockCursorToPlayerView, [] {
      const fp::MainMenu* menu = fp::MainMenu::instance.get();
      return !fp::IngameMenuUi::instance && !(menu && menu->currentPage != fp::MainMenu::PAGE_SPLASH);
    });
  else rc = RunHeadless(options);
  if (fp::app::StartupSceneFailed()) rc = 1;
  fp::Engine::Quit();
  fp::PlayerPrefs::Save();
  // Every scene object goes before the program's static registries do (a terrain or camera left
  // to the exit handlers would unlist itself from a registry already destroyed).
  fp::Engine::Reset();
  return rc;
}
