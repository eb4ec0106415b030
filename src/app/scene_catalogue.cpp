#include "app/scene_catalogue.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_board_loader.h"
#include "core/game_manager.h"
#include "core/game_content.h"
#include "engine/object/component.h"
#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

namespace fp::app {
namespace {

// The title scene goes on to the main menu on its first frame.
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

// A scene whose objects are all data: its document in content/<folder>/<name>.json.
std::function<void(Scene&)> FromDocument(std::string folder, std::string name) {
  return [folder = std::move(folder), name = std::move(name)](Scene&) { GameContent::BuildScene(folder, name); };
}


}  // namespace

// Every document in content/maps/ is a built-in map scene under its file name ("urban",
// "urban night"), so a map is added as data alone; "island" keeps its place after the loading screen.
void RegisterScenes() {
  ComponentRegistry::Register<GotoMenuOnStart>("GotoMenuOnStart");
  std::vector<SceneEntry> scenes{
      {"Start", FromDocument("scenes", "Start")},
      {"MainMenu", FromDocument("scenes", "MainMenu")},
      {"LoadingScreen", FromDocument("scenes", "LoadingScreen")},
      {"island", FromDocument("maps", "island")},
      {"GameLogin", FromDocument("scenes", "GameLogin")},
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
  SceneManager::SetBuildList(std::move(scenes));
}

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

}  // namespace fp::app
