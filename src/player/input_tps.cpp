/*
 * Raises the view-switch flag on press, after calling the advert hook.
 */
#include "player/input_tps.h"

#include "engine/ui/event_system.h"

namespace fp {

void InputTps::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

}  // namespace fp
