#pragma once
// The game clock. The frame loop advances it; everything reads it. Scaled values follow
// timeScale (0 pauses); unscaled values follow the frame time as it was measured or given.

namespace fp {

namespace detail {
// The clock's state. The frame loop advances it (time.cpp); the accessors below read it inline,
// since timers all over the game ask for the time many times a frame.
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
// Constant-initialized: no guard on reads, and ready before any static constructor runs.
inline constinit Clock gameClock;
}  // namespace detail

class Time {
 public:
  // Scaled time at the start of this frame (seconds since the engine started).
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble() { return detail::gameClock.inFixed ? detail::gameClock.fixedTime : detail::gameClock.time; }
  // Scaled frame time; inside FixedUpdate this is fixedDeltaTime.
  static float deltaTime() {
    return detail::gameClock.inFixed ? detail::gameClock.fixedDeltaTime : detail::gameClock.deltaTime;
  }
  static float unscaledTime() { return static_cast<float>(detail::gameClock.unscaledTime); }
  static double unscaledTimeAsDouble() { return detail::gameClock.unscaledTime; }
  static float unscaledDeltaTime() { return detail::gameClock.unscaledDeltaTime; }
  static float smoothDeltaTime() { return detail::gameClock.smoothDeltaTime; }
  static float fixedDeltaTime() { return detail::gameClock.fixedDeltaTime; }
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime() { return static_cast<float>(detail::gameClock.fixedTime); }
  // Largest scaled frame time the fixed steps catch up on in one frame.
  static float maximumDeltaTime() { return detail::gameClock.maximumDeltaTime; }
  static void SetMaximumDeltaTime(float seconds);
  static float timeScale() { return detail::gameClock.timeScale; }
  static void SetTimeScale(float scale);
  static int frameCount() { return detail::gameClock.frameCount; }
  static float realtimeSinceStartup() { return static_cast<float>(detail::gameClock.unscaledTime); }
  // True while the fixed steps of a frame run.
  static bool inFixedTimeStep() { return detail::gameClock.inFixed; }
};

}  // namespace fp
