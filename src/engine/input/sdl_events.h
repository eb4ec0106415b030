#pragma once
// Feeds the window's SDL events into Input. The window app calls PumpWindowEvents before each
// frame; the events take effect in that frame's input step.

namespace fp {

struct WindowEvents {
  bool quit = false;
  bool resized = false;
  int width = 0;
  int height = 0;
};

// Polls every pending SDL event, queues the input ones and reports quit and resize. The mouse
// position is converted to bottom-left origin using the window height.
WindowEvents PumpWindowEvents();

}  // namespace fp
