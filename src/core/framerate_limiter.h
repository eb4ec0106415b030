#pragma once
// Caps the frame rate at the screen's refresh rate, kept within 30..200.
#include "engine/object/component.h"

namespace fp {

class FramerateLimiter : public MonoBehaviour {
 public:
  static constexpr int MIN_FRAMERATE = 30;
  static constexpr int MAX_FRAMERATE = 200;
  static int TargetFor(int refreshRate);
  // The refresh rate of the screen's current mode clamped to min..max; the limiter and the game
  // manager's frame-rate target both read the screen through it.
  static int ScreenRefreshRateClamped(int min, int max);
  void Start() override;
};

}  // namespace fp
