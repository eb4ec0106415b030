/*
 * Polls the key every frame; GetKeyDown reports only the frame of the press, so holding the key
 * does not reload repeatedly.
 */
#include "core/restart_level.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace fp {

void RestartLevel::Update() {
  if (Input::GetKeyDown(KeyCode::I)) SceneManager::LoadScene(SceneManager::GetActiveScene()->buildIndex());
}

}  // namespace fp
