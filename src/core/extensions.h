#pragma once
// Vector conversions between the ground plane and 2D, and small 2D helpers.
#include <cmath>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

class Extensions {
 public:
  static Vector3 ToGround(const Vector3& v) { return {v.x, 0.0f, v.z}; }
  // The distance between two points on the ground plane (heights ignored).
  static float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
  }
  static Vector3 ToLocalZGround(const Vector3& v) { return {v.x, v.y, 0.0f}; }
  static Vector2 ToVector2XZ(const Vector3& v) { return {v.x, v.z}; }
  static Vector3 ToVector3XZ(const Vector2& v) { return {v.x, 0.0f, v.y}; }
  static float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
  static float AtanAngle(const Vector2& v);
  // dot(a, b) / |b|^2, as SMath::ProjectScalar.
  static float ProjectionScalar(const Vector3& a, const Vector3& b);
};

}  // namespace fp
