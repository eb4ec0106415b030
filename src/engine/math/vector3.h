/*
 * Does 3D float vector arithmetic for points and directions, with an exact integer triple beside
 * it. Values pass through operators and static helpers that return new vectors; the compound
 * assignments, Normalize and Set work in place. The geometric helpers are layered: ProjectOnPlane
 * subtracts Project, SignedAngle adds a sign from Cross to Angle, and Lerp clamps before calling
 * LerpUnclamped. Near-zero lengths are caught before the divisions in normalized, Project and
 * Angle.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace fp {

// A point or direction in the left-handed, Y-up world: +X right, +Y up, +Z forward.
struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // Conversions to and from Vector2 are explicit because going down loses z, and coming back fills
  // it with 0.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr explicit operator Vector2() const { return {x, y}; }

  // Index 0 is x, 1 is y, and any other value selects z; the index is not range-checked.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors of length 1e-5 or less become zero instead of being scaled up from rounding noise, so
  // the result has either unit length, within rounding, or none.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Equal when closer than 1e-5 (squared distance below 1e-10).
  bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // Follows the tolerant ==, so vectors whose components differ in the last bits still count as
  // the same.
  bool operator!=(const Vector3& o) const { return !(*this == o); }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector3 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Argument order sets the sign: right x up is (0, 0, 1), forward, while up x right is back.
  // Parallel inputs give zero, and for others the length grows with the sine of the angle between
  // them.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  // Avoids the square root; compare the result with a squared radius, such as 25 for a distance of
  // 5.
  static float SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude(); }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Nothing limits t here: t = 2 lands as far beyond b as b is from a, and a negative t goes
  // behind a.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    // d / m is the unit direction, so the step is exactly maxDelta long up to rounding: from zero
    // towards (0, 3, 4) by 2, the result is (0, 1.2, 1.6).
    return current + d / m * maxDelta;
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    // Only the length changes, not the direction; a vector already within the limit comes back
    // untouched.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
  }
  // Dividing by the squared length means onNormal need not be unit length. For v = (3, 4, 0) and
  // onNormal = (2, 0, 0), 6 / 4 = 1.5 scales it to (3, 0, 0).
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < 1e-15f) return zero();
    return onNormal * (Dot(v, onNormal) / sq);
  }
  // Removes the part of v along the normal: (3, 4, 0) on the plane facing up becomes (3, 0, 0). A
  // near-zero normal projects to zero, so v is returned unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
  }
  // Unlike Project, this does not divide by the normal's squared length, so the normal must
  // already be unit length.
  static Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
    return dir - normal * (2.0f * Dot(dir, normal));
  }
  // Unsigned angle between two directions, in degrees.
  static float Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Without the clamp, a ratio rounded just beyond -1 or 1 would make acos return NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Angle from a to b in degrees, signed by the side of `axis` the rotation turns about.
  static float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float angle = Angle(a, b);
    // The axis affects the sign alone; the angle is not measured in the plane around it. From
    // forward to right about up, the cross product is (0, 1, 0), so the result is +90.
    float sign = Mathf::Sign(Dot(axis, Cross(a, b)));
    return angle * sign;
  }
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Rotates current towards target by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // Both vectors are non-const references, so pass copies if the original values are still needed.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace fp
