/*
 * Stateless float and int helpers that wrap the standard math calls or build on one another.
 * Repeat is the base of the angle functions: DeltaAngle wraps a difference through it, and
 * MoveTowardsAngle and SmoothDampAngle use DeltaAngle to go the short way round. Lerp, LerpAngle
 * and SmoothStep clamp t to [0, 1], while LerpUnclamped extrapolates.
 */
#pragma once
// Scalar helpers in the game's conventions: angles in degrees, Repeat/PingPong over [0, length),
// RoundToInt rounds halves to even.
#include <cmath>
#include <cstdint>
#include <limits>

namespace fp {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // The smallest positive denormal float, not the rounding step at 1 that std::numeric_limits
  // calls epsilon.
  static constexpr float Epsilon = 1.401298e-45f;

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float b, float e) { return std::pow(b, e); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Log10(float v) { return std::log10(v); }
  // Sin, Cos and Tan take radians and the inverse functions return them, unlike the angle helpers
  // below; convert with Deg2Rad and Rad2Deg.
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Tan(float r) { return std::tan(r); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // The cast alone would truncate toward zero; flooring first turns -1.5 into -2. The result must
  // fit an int.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Rounds to the nearest integer; a value exactly halfway goes to the even neighbour.
  static float Round(float v) { return std::nearbyint(v); }
  // 2.5 gives 2 and 3.5 gives 4 under the default floating-point rounding mode.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  // Zero counts as positive, so the result is never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
  }
  // The result can leave [0, 360): from 350 to 10 at t = 0.5, delta is 20 and the answer is 360.
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the motion end exactly on it, with no overshoot. A negative
    // maxDelta fails this test and moves away from target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Re-expresses target next to current: from 350 to 10 it becomes 370, and a maxDelta of 5
    // gives 355.
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
  }
  // Shortest signed difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);
  // t wrapped into [0, length).
  static float Repeat(float t, float length) {
    // Floor makes negative t wrap upward: -30 over 360 gives 330. The clamp catches rounding that
    // would step outside the range. Expects a positive length.
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
  }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the doubled period back: with length 3, t = 4 gives 2.
    return length - Abs(t - length);
  }
  static bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude; the Epsilon term takes over near zero, so
    // that 0 and 0 pass the strict comparison.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }
  // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, 6 & 5 is 4.
  static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
  // The smallest power of two not below v: 5 gives 8, 8 stays 8, and zero or less gives 1. Expects
  // v no larger than 2^30.
  static int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
  }
  static float Gamma(float value, float absmax, float gamma);
  static float PerlinNoise(float x, float y);
};

}  // namespace fp
