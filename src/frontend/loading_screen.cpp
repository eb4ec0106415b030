#include "frontend/loading_screen.h"

#include "core/game_manager.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

namespace fp {

void LoadingScreen::Start() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::Error("Loading screen: there is no game manager, so no map to load");
    return;
  }
  const InstantActionMaps::MapEntry& entry = gm->lastMapEntry;
  if (entry.isCustomMap) {
    // Custom maps (legacy archives and map files) are built by the scene constructor, which does
    // not load files yet.
    Log::Error("Loading screen: custom map '" + entry.sceneName + "' cannot be loaded yet; back to the menu");
    GameManager::ReturnToMenu();
    return;
  }
  if (SceneManager::GetBuildIndexByName(entry.sceneName) >= 0) {
    Log::Info("Loading scene " + entry.sceneName);
    if (SceneManager::LoadScene(entry.sceneName)) return;
  }
  Log::Warning("Loading screen: map scene '" + entry.sceneName + "' does not exist; loading " + FALLBACK_SCENE);
  SceneManager::LoadScene(FALLBACK_SCENE);
}

}  // namespace fp
