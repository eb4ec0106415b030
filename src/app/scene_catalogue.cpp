#include "app/scene_catalogue.h"

#include "core/game_manager.h"
#include "core/manager_object.h"
#include "core/scene_splash.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "frontend/loading_screen.h"
#include "world/level_document.h"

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

// The first scene: its loader goes on to the title scene.
void BuildStart(Scene&) { GameObject::Create("Start")->AddComponent<SceneSplash>(); }

void BuildGameLogin(Scene&) { GameObject::Create("GameLogin")->AddComponent<GotoMenuOnStart>(); }

// The main menu brings up the manager object the first time it is shown.
void BuildMainMenu(Scene&) {
  GameObject::Create("Main Menu");
  if (!GameManager::instance) ManagerObject::Create();
}

void BuildLoadingScreen(Scene&) { GameObject::Create("Loading Screen")->AddComponent<LoadingScreen>(); }

// The built-in map: its scene document, with the navigation and cover caches packaged beside it.
void BuildIsland(Scene&) {
  GameObject::Create("Island");
  LevelDocument::Build(Application::dataPath() + "/maps/island.json");
}

}  // namespace

void RegisterScenes() {
  SceneManager::SetBuildList({
      {"Start", BuildStart},
      {"MainMenu", BuildMainMenu},
      {"LoadingScreen", BuildLoadingScreen},
      {"island", BuildIsland},
      {"GameLogin", BuildGameLogin},
  });
}

}  // namespace fp::app
