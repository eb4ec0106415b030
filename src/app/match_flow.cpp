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

void StartIslandMatchOnFirstMenu(bool endless, std::function<void()> backInMenu) {
  auto started = std::make_shared<bool>(false);
  SceneManager::sceneLoaded().AddListener([started, endless, backInMenu](Scene* scene, LoadSceneMode) {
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
    InstantActionMaps::MapEntry island;
    island.name = "Island";
    island.sceneName = "island";
    std::printf("starting a match on %s\n", island.sceneName.c_str());
    std::fflush(stdout);
    GameManager::StartLevel(island, gm->gameModeParameters);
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
