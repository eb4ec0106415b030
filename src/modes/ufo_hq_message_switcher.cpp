/*
 * Shows one of two objects when the scene starts, depending on whether the UFO was triggered.
 */
#include "modes/ufo_hq_message_switcher.h"

#include "core/game_manager.h"

namespace fp {

void UfoHqMessageSwitcher::Start() {
  if (GameObject* pre = preTrigger.get()) pre->SetActive(!GameManager::triggeredUfo);
  if (GameObject* post = postTrigger.get()) post->SetActive(GameManager::triggeredUfo);
}

}  // namespace fp
