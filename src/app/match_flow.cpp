#include "app/match_flow.h"

#include <cstdio>
#include <memory>

#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "frontend/instant_action_maps.h"
#include "modes/placeholder_game_mode.h"
#include "player/fps_actor_controller.h"

namespace fp::app {

void StartMatchOnFirstMenu(const std::string& map, bool night, bool endless, std::function<void()> backInMenu,
                           bool mapFromCommandLine) {
  auto started = std::make_shared<bool>(false);
  SceneManager::sceneLoaded().AddListener([started, map, night, endless, backInMenu, mapFromCommandLine](
                                              Scene* scene, LoadSceneMode) {
    if (!scene || scene->buildIndex() != GameManager::MENU_LEVEL_INDEX) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (*started) {
      if (backInMenu) backInMenu();
      return;
    }
    *started = true;
    if (endless)
      if (GameObject* mode = gm->defaultGameModePrefab.get())
        if (auto* placeholder = mode->GetComponent<PlaceholderGameMode>()) placeholder->winAfterFrames = -1;
    if (mapFromCommandLine) return;
    InstantActionMaps::MapEntry entry;
    entry.name = map;
    entry.sceneName = map;
    std::printf("starting a match on %s\n", entry.sceneName.c_str());
    std::fflush(stdout);
    GameModeParameters parameters = gm->gameModeParameters;
    parameters.nightMode = night;
    GameManager::StartLevel(entry, parameters);
  });
}

void LockCursorToPlayerView() {
  static Ref<Camera> lockedFor;
  FpsActorController* player = FpsActorController::instance.get();
  Camera* view = player ? player->fpCamera.get() : nullptr;
  if (!view || !view->isActiveAndEnabled() || lockedFor.get() == view || player->IsCursorFree()) return;
  lockedFor = view;
  Cursor::SetLockState(CursorLockMode::Locked);
}

}  // namespace fp::app
