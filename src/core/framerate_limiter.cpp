#include "core/framerate_limiter.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/runtime/application.h"

namespace fp {

int FramerateLimiter::TargetFor(int refreshRate) { return std::clamp(refreshRate, MIN_FRAMERATE, MAX_FRAMERATE); }

void FramerateLimiter::Start() { Application::SetTargetFrameRate(TargetFor(Screen::currentResolution().refreshRate)); }

}  // namespace fp
