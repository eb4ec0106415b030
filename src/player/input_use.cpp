/*
 * Raises the use flag on press, after calling the advert hook.
 */
#include "player/input_use.h"

#include "engine/ui/event_system.h"

namespace fp {

void InputUse::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

}  // namespace fp
