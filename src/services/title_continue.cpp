/*
 * Loads the menu scene once no player is awaited; done_ prevents a second load request.
 */
#include "services/title_continue.h"

#include "core/game_manager.h"
#include "engine/scene/scene.h"
#include "services/scene_game_login.h"

namespace fp {

void TitleContinue::Update() {
  if (done_ || SceneGameLogin::waitForPlayer) return;
  done_ = true;
  SceneManager::LoadScene(GameManager::MENU_LEVEL_INDEX);
}

}  // namespace fp
