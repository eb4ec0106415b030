#pragma once
// Seedable pseudo-random numbers from xorshift128 (Marsaglia, 2003): four 32-bit words of state, the
// same stream for the same seed on every machine. RandomGenerator is one stream a system can own;
// Random is the one shared stream of the game.
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

class RandomGenerator {
 public:
  // The generator's whole state, for saving and restoring a stream.
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    constexpr bool operator==(const State&) const = default;
  };

  explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }

  void InitState(uint32_t seed);
  State GetState() const { return state_; }
  void SetState(const State& s);

  // The next raw 32-bit output.
  uint32_t NextUInt();
  // Uniform in [0, 1], both ends possible.
  float value();
  // Uniform in [min, max], both ends possible (also when min > max).
  float Range(float min, float max);
  // Uniform integer in [min, max): max is never returned. Range(a, a) is a. With min > max the
  // result lies in (max, min], so the second argument is still the excluded end.
  int Range(int min, int max);
  // Uniform in the unit disc / ball, on the unit sphere.
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  // A random rotation; `rotationUniform` is uniformly distributed over all rotations, and so is
  // `rotation` here (both draw the same way).
  Quaternion rotation() { return rotationUniform(); }
  Quaternion rotationUniform();
  // Hue, saturation, value and alpha drawn uniformly within the given ranges.
  Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                 float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                 float alphaMin = 1.0f, float alphaMax = 1.0f);

 private:
  State state_;
};

// The game's shared stream. It starts from seed 0, so a run is reproducible until the game
// reseeds it with InitState.
class Random {
 public:
  using State = RandomGenerator::State;

  static void InitState(uint32_t seed) { Shared().InitState(seed); }
  static State GetState() { return Shared().GetState(); }
  static void SetState(const State& s) { Shared().SetState(s); }

  static float value() { return Shared().value(); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static Vector2 insideUnitCircle() { return Shared().insideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Shared().insideUnitSphere(); }
  static Vector3 onUnitSphere() { return Shared().onUnitSphere(); }
  static Quaternion rotation() { return Shared().rotation(); }
  static Quaternion rotationUniform() { return Shared().rotationUniform(); }
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                        float alphaMin = 1.0f, float alphaMax = 1.0f) {
    return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin, alphaMax);
  }

  // The shared generator itself (main thread only, like all game logic).
  static RandomGenerator& Shared();
};

}  // namespace fp
