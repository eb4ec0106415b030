#include "frontend/loading_screen.h"

#include "core/game_content.h"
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
  LoadMapScene(entry.sceneName, entry.nightVersion);
}

bool LoadingScreen::TryLoad(const std::string& sceneName) {
  if (SceneManager::GetBuildIndexByName(sceneName) < 0) return false;
  if (GameContent::HasSceneDocument("maps", sceneName) && !GameContent::SceneDocument("maps", sceneName)) return false;
  return SceneManager::LoadScene(sceneName);
}

void LoadingScreen::LoadMapScene(const std::string& sceneName, bool nightVersion) {
  Log::Info("Loading scene " + sceneName);
  if (nightVersion) {
    if (TryLoad(sceneName + NIGHT_SUFFIX)) return;
    Log::Info("Could not load night version scene, reverting to normal version.");
  }
  if (TryLoad(sceneName)) return;
  if (SceneManager::GetBuildIndexByName(sceneName) < 0)
    Log::Warning("Loading screen: map scene '" + sceneName + "' does not exist; loading " + FALLBACK_SCENE);
  Log::Warning("Could not load normal version of scene, falling back to island.");
  SceneManager::LoadScene(FALLBACK_SCENE);
}

}  // namespace fp
