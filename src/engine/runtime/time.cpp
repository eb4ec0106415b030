/*
 * Advances the one game clock that the inline accessors read. ClockBeginFrame sets the frame's
 * deltas and adds scaled time to an accumulator, ClockConsumeFixedStep drains that by one fixed
 * step per call, and ClockEndFrame adds the deltas to the totals, so unscaled time holds still
 * until then.
 */
#include "engine/runtime/time.h"

#include "engine/runtime/engine_internal.h"

namespace fp {
namespace {

detail::Clock& C() { return detail::gameClock; }

// Fixed steps and waits compare times with this tolerance so sums of 0.02 land on their marks.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// The floor matters: with a step of zero, ClockConsumeFixedStep would return true forever.
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = seconds > 1e-4f ? seconds : 1e-4f; }
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDeltaTime = seconds; }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0.0f ? 0.0f : scale; }

namespace detail {

void ClockBeginFrame(float frameSeconds) {
  Clock& c = C();
  if (frameSeconds < 0.0f) frameSeconds = 0.0f;
  c.unscaledDeltaTime = frameSeconds;
  c.deltaTime = frameSeconds * c.timeScale;
  c.smoothDeltaTime = c.frameCount == 0 ? c.deltaTime : c.smoothDeltaTime * 0.8f + c.deltaTime * 0.2f;
  // The cap limits catch-up: a 0.5 s frame at the default limit owes 1/3 s, which is 16 steps of
  // 0.02 from an empty accumulator.
  float owed = c.deltaTime < c.maximumDeltaTime ? c.deltaTime : c.maximumDeltaTime;
  c.fixedAccumulator += owed;
}

bool ClockConsumeFixedStep() {
  Clock& c = C();
  if (c.fixedAccumulator + kTimeEpsilon < c.fixedDeltaTime) return false;
  c.fixedAccumulator -= c.fixedDeltaTime;
  // The tolerance can let a step through a hair early, leaving a tiny negative remainder.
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
