/*
 * Each press flips the image and raises pressedFlag; disabling the button lowers the flag and
 * hides the image.
 */
#include "player/input_slowmotion.h"

#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"

namespace fp {

void InputSlowmotion::PointerDown() {
  if (GameObject* g = image.get()) g->SetActive(!g->activeSelf());
  pressedFlag = true;
}

void InputSlowmotion::OnDisable() {
  pressedFlag = false;
  ShowTouchIndicator(image, false);
}

}  // namespace fp
