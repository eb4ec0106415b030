/*
 * Flips crouch on each press; turning it on ends crawl. ForceEnd clears only its own flag and
 * never calls back into crawl, so the two toggles can't loop.
 */
#include "player/input_squat.h"

#include "engine/ui/event_system.h"
#include "player/input_creep.h"

namespace fp {

void InputSquat::PointerDown() {
  pressedFlag = !pressedFlag;
  if (pressedFlag)
    if (InputCreep* c = InputCreep::ins.get()) c->ForceEnd();
  RefreshIndicator();
}

void InputSquat::OnDisable() {
  pressedFlag = false;
  ForceEnd();
}

void InputSquat::ForceEnd() {
  pressedFlag = false;
  RefreshIndicator();
}

void InputSquat::ChangeImage() { FlipStandingImage(*this, imageFlag); }

void InputSquat::RefreshIndicator() { ShowTouchIndicator(active, pressedFlag); }

}  // namespace fp
