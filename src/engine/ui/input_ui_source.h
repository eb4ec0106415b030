#pragma once
// The window's bridge from Input to the UI event system.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/ui/event_system.h"

namespace fp {

// Feeds the UI event system from Input: pointer moves, the left/right/middle buttons, the wheel,
// editing keys (with Shift and Ctrl) and typed text. It reads Input's state of the current
// frame, so it answers once per frame however often it is polled.
class InputUiSource : public UiInputSource {
 public:
  void Poll(std::vector<UiInputEvent>& out) override;

 private:
  int lastFrame_ = -1;
  bool hasPosition_ = false;
  Vector2 lastPosition_;
};

}  // namespace fp
