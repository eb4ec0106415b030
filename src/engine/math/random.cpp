#include "engine/math/random.h"

#include <cmath>

namespace fp {

void RandomGenerator::InitState(uint32_t seed) {
  // Fill the four words from the seed with the Mersenne Twister's seeding recurrence; the second
  // word is never zero, so the state never is all zeros (which would stick at zero).
  state_.s0 = seed;
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

void RandomGenerator::SetState(const State& s) {
  state_ = s;
  // An all-zero state would only ever produce zeros.
  if (state_ == State{}) InitState(0);
}

namespace {

// One xorshift128 step on a state held by the caller (a local copy stays in registers).
inline uint32_t Step(RandomGenerator::State& s) {
  uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

// 23 random bits over 2^23 - 1 steps: exactly 0 and exactly 1 are both reachable. A multiply by
// the float nearest 1 / (2^23 - 1), which is 2^-23 (1 + 2^-23) exactly, gives the division's
// quotient bit for bit for every 23-bit value (checked over all of them), without the division.
inline float Unit(uint32_t bits) { return static_cast<float>(bits & 0x7FFFFFu) * (1.0f / 8388607.0f); }

// Range(-1, 1) of the same bits: -1 + 2 t, which stays within [-1, 1] without a clamp (2 t is
// exact and lies in [0, 2]; rounding is monotonic and both ends are floats).
inline float Signed(uint32_t bits) { return -1.0f + 2.0f * Unit(bits); }

}  // namespace

uint32_t RandomGenerator::NextUInt() { return Step(state_); }

float RandomGenerator::value() { return Unit(NextUInt()); }

float RandomGenerator::Range(float min, float max) {
  float t = value();
  float r = min + (max - min) * t;
  // Rounding in the product must not step outside the range.
  float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
  return Mathf::Clamp(r, lo, hi);
}

int RandomGenerator::Range(int min, int max) {
  if (min == max) return min;
  if (min < max) {
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(NextUInt() % span));
  }
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
  return static_cast<int>(static_cast<int64_t>(min) - static_cast<int64_t>(NextUInt() % span));
}

// Rejection from the enclosing square or cube keeps the distribution uniform over the disc or the
// ball. Each try draws its coordinates last first (y then x; z, y, then x), the order of the
// stream the game has always played.
Vector2 RandomGenerator::insideUnitCircle() {
  State s = state_;
  for (;;) {
    const float y = Signed(Step(s));
    const float x = Signed(Step(s));
    const Vector2 p(x, y);
    if (p.sqrMagnitude() <= 1.0f) {
      state_ = s;
      return p;
    }
  }
}

Vector3 RandomGenerator::insideUnitSphere() {
  State s = state_;
  for (;;) {
    const float z = Signed(Step(s));
    const float y = Signed(Step(s));
    const float x = Signed(Step(s));
    const Vector3 p(x, y, z);
    if (p.sqrMagnitude() <= 1.0f) {
      state_ = s;
      return p;
    }
  }
}

Vector3 RandomGenerator::onUnitSphere() {
  // Uniform height and uniform angle around the axis give a uniform point on the sphere.
  float z = Range(-1.0f, 1.0f);
  float phi = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Quaternion RandomGenerator::rotationUniform() {
  // Shoemake's method: three uniform numbers give a uniformly distributed unit quaternion.
  float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  float a = std::sqrt(Mathf::Max(0.0f, 1.0f - u1)), b = std::sqrt(u1);
  return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                float valueMin, float valueMax, float alphaMin, float alphaMax) {
  float h = Mathf::Lerp(hueMin, hueMax, value());
  float s = Mathf::Lerp(saturationMin, saturationMax, value());
  float v = Mathf::Lerp(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v, true);
  c.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return c;
}

RandomGenerator& Random::Shared() {
  static RandomGenerator shared(0);
  return shared;
}

}  // namespace fp
