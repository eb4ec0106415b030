/*
 * Start finishes the configuration check before it starts the coroutine, which lets two frames end
 * before it requests the title scene.
 */
#include "core/scene_splash.h"

#include "engine/scene/scene.h"
#include "services/run_forever.h"

namespace fp {

void SceneSplash::Start() {
  RunForever::CheckWeaponConfig();
  StartRoutine(LoadTitle());
}

Routine SceneSplash::LoadTitle() {
  co_await Wait::EndOfFrame();
  co_await Wait::EndOfFrame();
  SceneManager::LoadSceneAsync(TITLE_SCENE);
}

}  // namespace fp
