#pragma once
// The game clock. The frame loop advances it; everything reads it. Scaled values follow
// timeScale (0 pauses); unscaled values follow the frame time as it was measured or given.

namespace fp {

class Time {
 public:
  // Scaled time at the start of this frame (seconds since the engine started).
  static float time();
  static double timeAsDouble();
  // Scaled frame time; inside FixedUpdate this is fixedDeltaTime.
  static float deltaTime();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  // Largest scaled frame time the fixed steps catch up on in one frame.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static float realtimeSinceStartup();
  // True while the fixed steps of a frame run.
  static bool inFixedTimeStep();
};

}  // namespace fp
