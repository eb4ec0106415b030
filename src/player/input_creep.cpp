/*
 * Flips crawl on each press; turning it on ends crouch through InputSquat::ForceEnd, and the
 * indicator is then redrawn from pressedFlag.
 */
#include "player/input_creep.h"

#include "engine/ui/event_system.h"
#include "player/input_squat.h"

namespace fp {

void InputCreep::PointerDown() {
  pressedFlag = !pressedFlag;
  if (pressedFlag)
    if (InputSquat* s = InputSquat::ins.get()) s->ForceEnd();
  RefreshIndicator();
}

void InputCreep::ForceEnd() {
  pressedFlag = false;
  RefreshIndicator();
}

void InputCreep::RefreshIndicator() { ShowTouchIndicator(active, pressedFlag); }

}  // namespace fp
