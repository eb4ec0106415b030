/*
 * Offers QueueAdvance to callers by name and passes each call on to the current DialogCanvas;
 * without one the event is dropped.
 */
#include "frontend/dialog/dialog_animation_event_listener.h"

#include "frontend/dialog/dialog_canvas.h"

namespace fp {

void DialogAnimationEventListener::Awake() { RegisterInvokable("QueueAdvance", [this] { QueueAdvance(); }); }

void DialogAnimationEventListener::QueueAdvance() {
  if (DialogCanvas* canvas = DialogCanvas::instance.get()) canvas->QueueAnimationAdvanceEvent();
}

}  // namespace fp
