/*
 * Raises the kick flag on press, after calling the advert hook.
 */
#include "player/input_kick.h"

#include "engine/ui/event_system.h"

namespace fp {

void InputKick::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

}  // namespace fp
