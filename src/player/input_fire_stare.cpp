/*
 * Flips the static aim flag on each press, and clears setting_ok on scene loads through a listener
 * kept from Awake to OnDestroy.
 */
#include "player/input_fire_stare.h"

#include "engine/object/game_object.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

void InputFireStare::Awake() {
  TouchButton::Awake();
  // Captured as a Ref and tested on use, so a load after the button is gone touches nothing.
  Ref<InputFireStare> self(this);
  sceneListener_ = SceneManager::sceneLoaded().AddListener([self](Scene*, LoadSceneMode) {
    if (InputFireStare* b = self.get()) b->setting_ok = false;
  });
}

void InputFireStare::OnDestroy() {
  if (sceneListener_ >= 0) SceneManager::sceneLoaded().RemoveListener(sceneListener_);
  sceneListener_ = -1;
  TouchButton::OnDestroy();
}

void InputFireStare::PointerDown() {
  TouchAdvertHook(setting_ok);
  isPressed = !isPressed;
}

namespace {
// The run's reset lets go of the aim toggle.
const bool kReset = RunReset::Add("InputFireStare", [] {
  // Being static, the flag would otherwise outlive the button.
  InputFireStare::isPressed = false;
});
}  // namespace

}  // namespace fp
