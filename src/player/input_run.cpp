/*
 * Flips running on each press and writes the result straight into the mirror button's flag, since
 * calling its PointerDown would flip again; this button's images then follow.
 */
#include "player/input_run.h"

#include "engine/ui/event_system.h"

namespace fp {

void InputRun::PointerDown() {
  TouchAdvertHook(setting_ok);
  isPressed = !isPressed;
  if (InputRun* mirror = runUI.get(); mirror && mirror != this) mirror->isPressed = isPressed;
  ShowImages();
}

void InputRun::ForceEndStare() {
  isPressed = false;
  ShowImages();
}

void InputRun::ShowImages() {
  ShowTouchIndicator(img_active, isPressed);
  ShowTouchIndicator(img_active2, isPressed);
  ShowTouchIndicator(img_no_active, !isPressed);
  ShowTouchIndicator(img_no_active2, !isPressed);
}

}  // namespace fp
