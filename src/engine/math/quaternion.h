#pragma once
#include <cmath>

#include "engine/math/vector3.h"

namespace fp {

// A rotation. a * b rotates by b first, then by a (like composed rotations); q * v rotates v.
// Euler angles are in degrees and apply Z, then X, then Y.
struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Euler angles in [0, 360) that Euler() turns back into this rotation.
  Vector3 eulerAngles() const;
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // LookRotation of a forward that is already some vector's normalized() (of unit length, or zero
  // for the identity): the same rotation as LookRotation of that vector, without normalizing again.
  static Quaternion LookRotationOfUnit(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q);
  // Inline: every rotation a transform is given is normalised, and the call cost more than the work.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  Quaternion operator*(const Quaternion& r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
  }
  Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
  Vector3 operator*(const Vector3& v) const;
  // The same rotation when the dot product is within a float's rounding of 1.
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

inline Quaternion Quaternion::Normalize(const Quaternion& q) {
  float n = std::sqrt(Dot(q, q));
  if (n < 1e-8f) return identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace fp
