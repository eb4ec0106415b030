/*
 * Does 2D arithmetic on plain float pairs, with a small integer pair beside it. Binary operators
 * and static helpers return new values, while compound assignments, Normalize and Set change the
 * object in place. Lengths build on sqrMagnitude, and both normalized and Angle give a fixed
 * answer for tiny lengths instead of dividing by them. Equality is tolerant for Vector2 but exact
 * for Vector2Int.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"

namespace fp {

struct Vector2 {
  float x = 0.0f, y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A length of 1e-5 or less gives the zero vector, so callers must allow for a result that is not
  // unit length. (3, 4) has length 5 and becomes (0.6, 0.8).
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny) { x = nx; y = ny; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  // Equal when the two are closer than 1e-5 (squared distance below 1e-10).
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // The tolerance makes equality non-transitive: x values 0, 0.8e-5 and 1.6e-5 match their
  // neighbours, yet the first and last differ.
  bool operator!=(Vector2 o) const { return !(*this == o); }

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t outside 0..1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Returning target itself avoids overshoot and rounding drift. The zero test matters for a
    // negative maxDelta, where 0 / 0 would give NaN.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares spares short vectors a square root. (6, 8) limited to 5 has 100 > 25 and
    // becomes (3, 4).
    if (sq > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 a, Vector2 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1 for parallel vectors, where acos would return
    // NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Signed angle in degrees, positive counter-clockwise.
  static float SignedAngle(Vector2 a, Vector2 b) {
    // The 2D cross product supplies the turn's side: (1, 0) to (0, 1) gives 1, hence +90.
    float sign = Mathf::Sign(a.x * b.y - a.y * b.x);
    return Angle(a, b) * sign;
  }
  static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // normal must have unit length: (1, -1) off (0, 1) has dot -1 and becomes (1, 1).
  static Vector2 Reflect(Vector2 dir, Vector2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Vector2Int&) const = default;
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
};

}  // namespace fp
