#include "app/scene_catalogue.h"

#include "core/game_manager.h"
#include "core/manager_object.h"
#include "core/scene_splash.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "frontend/loading_screen.h"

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

// The island's ground and sun come from the "Island" template (content/templates/island.json).
void BuildIsland(Scene&) {
  if (GameObject* island = TemplateLibrary::Find("Island")) Instantiate(island, Vector3(), Quaternion::identity());
  else GameObject::Create("Island");
  GameObject::Create("Sea");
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
