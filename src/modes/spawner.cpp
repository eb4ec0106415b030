#include "modes/spawner.h"

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/anim/human_body_bones.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "modes/capture_point.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_ui.h"

namespace fp {

void Spawner::Update() {
  if (key == KeyCode::None || !prefab || !Input::GetKeyDown(key)) return;
  Instantiate(prefab.get(), transform()->position(), transform()->rotation());
}

}  // namespace fp
