/*
 * Damped motion, a signed power curve and a forward to Perlin noise. SmoothDamp keeps nothing
 * between calls: the caller holds currentVelocity and passes it back on every step.
 */
#include "engine/math/mathf.h"

#include "engine/math/perlin.h"

namespace fp {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Critically damped spring, as a closed-form step (Game Programming Gems 4, 1.10).
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Shortening the distance the spring sees limits its speed; target is then moved to match the
  // shortened change.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * expo;
  float output = target + (change + temp) * expo;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    // output equals originalTo here, so the velocity becomes zero; the test avoids 0 / 0 when
    // deltaTime is zero.
    currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  // From 350 to 10 the target becomes 370, so the spring takes the short way; the result isn't
  // wrapped.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Curves the magnitude and restores the sign: -0.5 with absmax 1 and gamma 2 gives -0.25.
// Magnitudes above absmax pass unchanged.
float Mathf::Gamma(float value, float absmax, float gamma) {
  bool negative = value < 0.0f;
  float absval = Abs(value);
  if (absval > absmax) return negative ? -absval : absval;
  float result = Pow(absval / absmax, gamma) * absmax;
  return negative ? -result : result;
}

float Mathf::PerlinNoise(float x, float y) { return Perlin::Noise2D(x, y); }

}  // namespace fp
