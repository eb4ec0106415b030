#pragma once
// Shared numeric helpers: line and segment queries, bearings, frame-rate independent damping,
// rotation helpers, the per-axis median and box transforms. Angles in degrees unless named radians.
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

class SMath {
 public:
  // dot(u, v) / |v|^2; 0 for a zero-length v (instead of dividing by zero).
  static float ProjectScalar(const Vector3& u, const Vector3& v);
  // Line through a with direction b: the point nearest to c, and its (unclamped) parameter.
  static Vector3 LineVsPointClosest(const Vector3& a, const Vector3& b, const Vector3& c);
  static float LineVsPointClosestT(const Vector3& a, const Vector3& b, const Vector3& c);
  // Segment a..b: the point nearest to c, and its parameter in 0..1.
  static Vector3 LineSegmentVsPointClosest(const Vector3& a, const Vector3& b, const Vector3& c);
  static float LineSegmentVsPointClosestT(const Vector3& a, const Vector3& b, const Vector3& c);
  static float BearingRadian(const Vector3& v);
  static float Bearing(const Vector3& v);
  // Up axis exactly b; forward axis a made perpendicular to b.
  static Quaternion LookRotationRespectUp(const Vector3& a, const Vector3& b);
  // Approaches b so that `factor` of the gap remains after one second, whatever dt.
  static float Damp(float a, float b, float factor, float dt);
  static Vector3 Damp(const Vector3& a, const Vector3& b, float factor, float dt);
  static Quaternion DampLerp(const Quaternion& a, const Quaternion& b, float factor, float dt);
  static Quaternion DampSlerp(const Quaternion& a, const Quaternion& b, float factor, float dt);
  static Quaternion DeltaRotation(const Quaternion& from, const Quaternion& to);
  // Per-axis median; for an even count the upper middle value. An empty list gives zero.
  static Vector3 Median(const std::vector<Vector3>& vectors);
  static float SignedAngleBetween(const Vector3& a, const Vector3& b, const Vector3& axis);
  static Bounds TransformBounds(const Bounds& bounds, const Matrix4x4& matrix);

  class V2D {
   public:
    // Segments a-b and c-d; e receives the crossing point ((0, 0) when there is none). Touching
    // at an end counts; parallel and collinear segments never intersect.
    static bool LineSegementsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d,
                                       Vector2& e);
    // The turn from angle a to angle b (radians) as a value in 0..2 pi.
    static float RadiansFromTo(float a, float b);
  };

 private:
  static float DampFraction(float factor, float dt);
};

}  // namespace fp
