/*
 * Reads the screen's refresh rate once, in Start, and sets it as the target frame rate within the
 * class limits.
 */
#include "core/framerate_limiter.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/runtime/application.h"

namespace fp {

// A rate of 24 gives 30, 144 stays 144 and 240 gives 200.
int FramerateLimiter::TargetFor(int refreshRate) { return std::clamp(refreshRate, MIN_FRAMERATE, MAX_FRAMERATE); }

// min must not exceed max, as std::clamp requires.
int FramerateLimiter::ScreenRefreshRateClamped(int min, int max) {
  return std::clamp(Screen::currentResolution().refreshRate, min, max);
}

void FramerateLimiter::Start() {
  Application::SetTargetFrameRate(ScreenRefreshRateClamped(MIN_FRAMERATE, MAX_FRAMERATE));
}

}  // namespace fp
