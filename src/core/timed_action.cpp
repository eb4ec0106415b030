#include "core/timed_action.h"

#include "engine/math/mathf.h"

namespace fp {

void TimedAction::Start() {
  end = CurrentTime() + lifetime;
  doneReported = false;
}

void TimedAction::StartLifetime(float newLifetime) {
  lifetime = newLifetime;
  Start();
}

void TimedAction::Stop() {
  end = 0.0f;
  doneReported = true;
}

float TimedAction::Remaining() const { return end - CurrentTime(); }

float TimedAction::Elapsed() const { return lifetime - Remaining(); }

float TimedAction::Ratio() const {
  // A zero lifetime divides to infinity (or NaN at the very end): treat it as finished.
  if (lifetime <= 0.0f) return TrueDone() ? 1.0f : 0.0f;
  return Mathf::Clamp01(1.0f - (end - CurrentTime()) / lifetime);
}

bool TimedAction::Done() {
  if (!TrueDone()) return false;
  if (doneReported) return true;
  doneReported = true;
  return false;
}

}  // namespace fp
