/*
 * Polls the key every frame and stays idle while the key or the template is unset.
 */
#include "modes/spawner.h"

#include "engine/input/input.h"

namespace fp {

void Spawner::Update() {
  if (key == KeyCode::None || !prefab || !Input::GetKeyDown(key)) return;
  Instantiate(prefab.get(), transform()->position(), transform()->rotation());
}

}  // namespace fp
