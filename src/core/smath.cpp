#include "core/smath.h"

#include <algorithm>

#include "core/extensions.h"
#include "engine/math/mathf.h"

namespace fp {

float SMath::ProjectScalar(const Vector3& u, const Vector3& v) {
  float sq = v.sqrMagnitude();
  if (sq == 0.0f) return 0.0f;
  return Vector3::Dot(u, v) / sq;
}

Vector3 SMath::LineVsPointClosest(const Vector3& a, const Vector3& b, const Vector3& c) {
  return a + b * ProjectScalar(c - a, b);
}

float SMath::LineVsPointClosestT(const Vector3& a, const Vector3& b, const Vector3& c) {
  return ProjectScalar(c - a, b);
}

Vector3 SMath::LineSegmentVsPointClosest(const Vector3& a, const Vector3& b, const Vector3& c) {
  return a + (b - a) * LineSegmentVsPointClosestT(a, b, c);
}

float SMath::LineSegmentVsPointClosestT(const Vector3& a, const Vector3& b, const Vector3& c) {
  return Mathf::Clamp(ProjectScalar(c - a, b - a), 0.0f, 1.0f);
}

float SMath::BearingRadian(const Vector3& v) { return Mathf::Atan2(v.z, v.x); }

float SMath::Bearing(const Vector3& v) { return Mathf::Atan2(v.z, v.x) * 57.29578f; }

Quaternion SMath::LookRotationRespectUp(const Vector3& a, const Vector3& b) {
  Quaternion q = Quaternion::LookRotation(b, a);
  q = q * Quaternion::AngleAxis(180.0f, Vector3::forward());
  q = q * Quaternion::AngleAxis(90.0f, Vector3::right());
  return q;
}

float SMath::DampFraction(float factor, float dt) { return Mathf::Clamp01(1.0f - Mathf::Pow(factor, dt)); }

float SMath::Damp(float a, float b, float factor, float dt) {
  return Mathf::LerpUnclamped(a, b, DampFraction(factor, dt));
}

Vector3 SMath::Damp(const Vector3& a, const Vector3& b, float factor, float dt) {
  return a + (b - a) * DampFraction(factor, dt);
}

Quaternion SMath::DampLerp(const Quaternion& a, const Quaternion& b, float factor, float dt) {
  return Quaternion::Lerp(a, b, DampFraction(factor, dt));
}

Quaternion SMath::DampSlerp(const Quaternion& a, const Quaternion& b, float factor, float dt) {
  return Quaternion::Slerp(a, b, DampFraction(factor, dt));
}

Quaternion SMath::DeltaRotation(const Quaternion& from, const Quaternion& to) { return to * Quaternion::Inverse(from); }

Vector3 SMath::Median(const std::vector<Vector3>& vectors) {
  if (vectors.empty()) return Vector3::zero();
  std::vector<float> xs, ys, zs;
  xs.reserve(vectors.size());
  ys.reserve(vectors.size());
  zs.reserve(vectors.size());
  for (const Vector3& v : vectors) {
    xs.push_back(v.x);
    ys.push_back(v.y);
    zs.push_back(v.z);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  std::sort(zs.begin(), zs.end());
  size_t m = vectors.size() / 2;
  return {xs[m], ys[m], zs[m]};
}

float SMath::SignedAngleBetween(const Vector3& a, const Vector3& b, const Vector3& axis) {
  return Mathf::Atan2(Vector3::Dot(axis, Vector3::Cross(a, b)), Vector3::Dot(a, b)) * 57.29578f;
}

Bounds SMath::TransformBounds(const Bounds& bounds, const Matrix4x4& matrix) {
  Vector3 mn = bounds.min(), mx = bounds.max();
  Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
    Vector3 p = matrix.MultiplyPoint3x4(corner);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  Bounds out;
  out.SetMinMax(lo, hi);
  return out;
}

bool SMath::V2D::LineSegementsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d,
                                        Vector2& e) {
  e = Vector2(0.0f, 0.0f);
  Vector2 r = b - a, s = d - c, q = c - a;
  float rs = Extensions::Cross(r, s);
  if (Mathf::Approximately(rs, 0.0f)) return false;
  float u = Extensions::Cross(q, r) / rs;
  if (u < 0.0f || u > 1.0f) return false;
  float t = Extensions::Cross(q, s) / rs;
  if (t < 0.0f || t > 1.0f) return false;
  e = a + r * t;
  return true;
}

float SMath::V2D::RadiansFromTo(float a, float b) {
  float d = Mathf::DeltaAngle(0.0f, b - a);
  if (d < 0.0f) d += 6.2831855f;
  return d;
}

}  // namespace fp
