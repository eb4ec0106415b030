/*
 * Flips prone on each press; turning it on ends crawl through InputCreep::ForceEnd, and the
 * indicator is then redrawn from pressedFlag.
 */
#include "player/input_prone.h"

#include "engine/ui/event_system.h"
#include "player/input_creep.h"

namespace fp {

void InputProne::PointerDown() {
  pressedFlag = !pressedFlag;
  if (pressedFlag)
    if (InputCreep* c = InputCreep::ins.get()) c->ForceEnd();
  RefreshIndicator();
}

void InputProne::ForceEnd() {
  pressedFlag = false;
  RefreshIndicator();
}

void InputProne::ChangeImage() { FlipStandingImage(*this, imageFlag); }

void InputProne::RefreshIndicator() { ShowTouchIndicator(active, pressedFlag); }

}  // namespace fp
