#pragma once
// A timer value held by value in component fields: cooldowns, delays, grace periods and fades.
// It never ticks; every query reads the clock anew, so copies run independently.
#include "engine/runtime/time.h"

namespace fp {

class TimedAction {
 public:
  // A zero-filled timer: reads as expired with its expiry not yet reported.
  TimedAction() = default;
  // A timer that was never started reads as done at once.
  explicit TimedAction(float lifetime, bool unscaled = false) : lifetime(lifetime), unscaledTime(unscaled), doneReported(true) {}

  void Start();
  void StartLifetime(float newLifetime);
  void Stop();
  float GetEnd() const { return end; }
  // Now on this timer's clock: the unscaled clock when unscaledTime is set, else the game clock.
  // Inline, as is TrueDone: hot loops (a squad step over its members) ask many timers a frame.
  float CurrentTime() const { return unscaledTime ? Time::unscaledTime() : Time::time(); }
  float Remaining() const;
  float Elapsed() const;
  // 0 at start, 1 at and after expiry.
  float Ratio() const;
  bool TrueDone() const { return end <= CurrentTime(); }
  // False on the first query at or after the end that follows a Start; true from then on.
  bool Done();

  float lifetime = 0.0f;
  float end = 0.0f;
  bool unscaledTime = false;
  bool doneReported = false;
};

}  // namespace fp
