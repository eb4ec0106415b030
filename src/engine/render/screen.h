#pragma once
// The size of the game's screen in pixels. With no window it is whatever was set (1280 x 720 by
// default), so camera maths and UI layout work headless.
#include <vector>

namespace fp {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
  bool operator==(const Resolution&) const = default;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi() { return 96.0f; }
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  // Sets the size (and, with a window, resizes it).
  static void SetResolution(int width, int height, bool fullScreen);
  static Resolution currentResolution();
  // The refresh rate of the current mode (60 headless unless set).
  static void SetRefreshRate(int hz);
  // The sizes the display offers (a fixed list headless).
  static const std::vector<Resolution>& resolutions();
  // Restores 1280 x 720 at 60 Hz, windowed.
  static void Reset();
};

}  // namespace fp
