#include "app/scene_catalogue.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_board_loader.h"
#include "core/game_manager.h"
#include "core/game_content.h"
#include "core/scene_splash.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "frontend/loading_screen.h"
#include "engine/object/component.h"
#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "engine/runtime/run_reset.h"

namespace fp::app {
namespace {

// The plain title (its document broken) goes on to the main menu on its first frame.
class GotoMenuOnStart : public MonoBehaviour {
 public:
  void Update() override {
    if (done_) return;
    done_ = true;
    SceneManager::LoadScene(GameManager::MENU_LEVEL_INDEX);
  }

 private:
  bool done_ = false;
};

bool startupSceneFailed = false;

// A scene whose objects are all data: its document in content/<folder>/<name>.json. When the
// document cannot be built (its file and fault are in the log) the fallback, if any, makes the
// scene's built-in default so the start goes on.
std::function<void(Scene&)> FromDocument(std::string folder, std::string name, std::function<void()> fallback = {}) {
  return [folder = std::move(folder), name = std::move(name), fallback = std::move(fallback)](Scene&) {
    if (!GameContent::BuildScene(folder, name) && fallback) fallback();
  };
}

// The built-in default of a start-up scene: one object with the component that moves the start on.
template <class T>
std::function<void()> PlainScene(std::string name) {
  return [name = std::move(name)] {
    Log::Error("The start-up scene " + name + " could not be built from its document; its plain version goes on");
    GameObject::Create(name)->AddComponent<T>();
  };
}

// Without the main menu no match can be chosen: a clear stop rather than an empty screen.
void MainMenuFailed() {
  Log::Error("The main menu scene could not be built from its document (" + Application::dataPath() + "/scenes/MainMenu.json" +
             "); the game cannot go on and quits");
  startupSceneFailed = true;
  Engine::Quit();
}



}  // namespace

// Every document in content/maps/ is a built-in map scene under its file name ("urban",
// "urban night"), so a map is added as data alone; "island" keeps its place after the loading screen.
void RegisterScenes() {
  std::vector<SceneEntry> scenes{
      {"Start", FromDocument("scenes", "Start", PlainScene<SceneSplash>("Start"))},
      {"MainMenu", FromDocument("scenes", "MainMenu", MainMenuFailed)},
      {"LoadingScreen", FromDocument("scenes", "LoadingScreen", PlainScene<LoadingScreen>("LoadingScreen"))},
      {"island", FromDocument("maps", "island")},
      {"GameLogin", FromDocument("scenes", "GameLogin", PlainScene<GotoMenuOnStart>("GameLogin"))},
  };
  for (const std::string& map : GameContent::SceneDocumentNames("maps"))
    if (map != "island") scenes.push_back({map, FromDocument("maps", map)});
  // Loaded by name at the end of the HQ transmission; after the maps, so their numbers stay.
  scenes.push_back({"Coastline UFO Cinematic", FromDocument("scenes", "Coastline UFO Cinematic")});
  // The campaign's command room: its room from the scene document, its board from the campaign's
  // content documents (content/campaign/).
  scenes.push_back({"CommandRoom", [](Scene& scene) {
                      GameContent::BuildScene("scenes", "CommandRoom");
                      CampaignBoardLoader::BuildDefault(&scene);
                    }});
  // The dialog canvas as a scene of its own: it plays its dialog and returns to the main menu.
  scenes.push_back({"Dialog", FromDocument("scenes", "Dialog")});
  // The map editor: its controller, cameras and interface; the level is built into it from a map file.
  scenes.push_back({"MapEditor", FromDocument("scenes", "MapEditor")});
  // A new level starts here: the terrain generator's scene, which opens the editor on its terrain.
  scenes.push_back({"MapEditor/Scenes/MapEditor-generator", FromDocument("scenes", "MapEditor-generator")});
  // The play scene of map files: managers and the templates the game scene builder fills in.
  scenes.push_back({"MapEditor-GameScene", FromDocument("scenes", "MapEditor-GameScene")});
  // The developer room (--scene DeveloperTools): the developer and test components, no match.
  scenes.push_back({"DeveloperTools", FromDocument("scenes", "DeveloperTools")});
  SceneManager::SetBuildList(std::move(scenes));
}

bool StartupSceneFailed() { return startupSceneFailed; }

void OpenSceneOnFirstMenu(const std::string& name, std::function<void()> backInMenu) {
  auto opened = std::make_shared<bool>(false);
  SceneManager::sceneLoaded().AddListener([opened, name, backInMenu](Scene* scene, LoadSceneMode) {
    if (!scene || scene->buildIndex() != GameManager::MENU_LEVEL_INDEX) return;
    if (*opened) {
      if (backInMenu) backInMenu();
      return;
    }
    *opened = true;
    std::printf("opening the scene %s\n", name.c_str());
    std::fflush(stdout);
    if (!SceneManager::LoadScene(name)) Log::Error("No scene named '" + name + "' to open");
  });
}

namespace {
// The run's reset forgets a failed start-up scene.
const bool kStartupSceneReset = RunReset::Add("StartupScene", [] {
  startupSceneFailed = false;
});
}  // namespace

}  // namespace fp::app
