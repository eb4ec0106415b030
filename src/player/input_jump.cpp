/*
 * Raises the jump flag on press, after calling the advert hook.
 */
#include "player/input_jump.h"

#include "engine/ui/event_system.h"

namespace fp {

void InputJump::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

}  // namespace fp
