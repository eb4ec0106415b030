#include "engine/runtime/time.h"

#include "engine/runtime/engine_internal.h"

namespace fp {
namespace {

struct Clock {
  double time = 0.0;
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float smoothDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  int frameCount = 0;
  bool inFixed = false;
};

Clock& C() {
  static Clock c;
  return c;
}

// Fixed steps and waits compare times with this tolerance so sums of 0.02 land on their marks.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

float Time::time() { return static_cast<float>(C().inFixed ? C().fixedTime : C().time); }
double Time::timeAsDouble() { return C().inFixed ? C().fixedTime : C().time; }
float Time::deltaTime() { return C().inFixed ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return C().smoothDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = seconds > 1e-4f ? seconds : 1e-4f; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDeltaTime = seconds; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0.0f ? 0.0f : scale; }
int Time::frameCount() { return C().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(C().unscaledTime); }
bool Time::inFixedTimeStep() { return C().inFixed; }

namespace detail {

void ClockBeginFrame(float frameSeconds) {
  Clock& c = C();
  if (frameSeconds < 0.0f) frameSeconds = 0.0f;
  c.unscaledDeltaTime = frameSeconds;
  c.deltaTime = frameSeconds * c.timeScale;
  c.smoothDeltaTime = c.frameCount == 0 ? c.deltaTime : c.smoothDeltaTime * 0.8f + c.deltaTime * 0.2f;
  float owed = c.deltaTime < c.maximumDeltaTime ? c.deltaTime : c.maximumDeltaTime;
  c.fixedAccumulator += owed;
}

bool ClockConsumeFixedStep() {
  Clock& c = C();
  if (c.fixedAccumulator + kTimeEpsilon < c.fixedDeltaTime) return false;
  c.fixedAccumulator -= c.fixedDeltaTime;
  if (c.fixedAccumulator < 0.0) c.fixedAccumulator = 0.0;
  return true;
}

void ClockEnterFixedStep(bool inFixed) { C().inFixed = inFixed; }

void ClockAdvanceFixed() { C().fixedTime += C().fixedDeltaTime; }

void ClockEndFrame() {
  Clock& c = C();
  c.time += c.deltaTime;
  c.unscaledTime += c.unscaledDeltaTime;
  ++c.frameCount;
}

void ClockReset() { C() = Clock(); }

}  // namespace detail
}  // namespace fp
