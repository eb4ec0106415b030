#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/math/euler_yaw.h"

namespace fp {

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
  Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
  Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
  // Z first, then X, then Y.
  return qy * qx * qz;
}

static float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

namespace {
// Below this cos(x), eulerAngles takes Y from the well-conditioned combination with Z.
constexpr float NEAR_POLE_COS_X = 5e-3f;
}  // namespace

float EulerYaw(const Quaternion& rotation) {
  Quaternion q = Quaternion::Normalize(rotation);
  // The same entries and steps as eulerAngles, so the yaw comes out bit for bit the same.
  float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float cx = std::sqrt(m02 * m02 + m22 * m22);
  if (cx < NEAR_POLE_COS_X) return rotation.eulerAngles().y;
  return Wrap360(std::atan2(m02, m22) * Mathf::Rad2Deg);
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  // Rotation matrix entries used by the Y*X*Z decomposition.
  float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  // cos(x) from the two entries it scales; atan2 keeps X accurate right up to the poles, where
  // asin(-m12) loses half its digits.
  float cx = std::sqrt(m02 * m02 + m22 * m22);
  float ex = std::atan2(-m12, cx);
  float ey, ez;
  // m00 and m20 give Y - Z when looking down (sin x > 0) and Y + Z when looking up, exactly at the
  // pole and to within cos(x)^2 near it.
  float w = std::atan2(-m20, m00);
  if (cx < 1e-6f) {
    // Straight up or down: Y and Z turn about the same axis; put it all in Y.
    ey = w;
    ez = 0.0f;
  } else {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
    if (cx < NEAR_POLE_COS_X) {
      // Near a pole the separate atan2 results carry rounding of about 1e-7 / cos x in both Y and
      // Z. Only their combination along the shared axis is ill-conditioned (and its error barely
      // moves the rotation), so take the well-conditioned combination from w instead.
      bool down = -m12 > 0.0f;
      float sum = down ? ey + ez : w;
      float diff = down ? w : ey - ez;
      float y = 0.5f * (sum + diff);
      // Halving leaves Y known up to half a turn: take the candidate nearer the direct estimate.
      float off = std::remainder(y - ey, 2.0f * Mathf::PI);
      if (std::fabs(off) > 0.5f * Mathf::PI) y += Mathf::PI;
      ey = y;
      ez = down ? ey - w : w - ey;
    }
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
  axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  return LookRotationOfUnit(forward.normalized(), up);
}

Quaternion Quaternion::LookRotationOfUnit(const Vector3& f, const Vector3& up) {
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward is parallel to up: any right will do; take the shortest turn from +Z.
    return FromToRotation(Vector3::forward(), f);
  }
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix are right, up, forward.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  return Normalize(q);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  if (n == 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(Normalize(a), Normalize(b)));
  if (d > 0.999999f) return 0.0f;
  return 2.0f * std::acos(Mathf::Min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion bb = b;
  float d = Dot(a, b);
  if (d < 0.0f) {
    d = -d;
    bb = {-b.x, -b.y, -b.z, -b.w};
  }
  if (d > 0.9995f) return LerpUnclamped(a, bb, t);
  float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Normalize({a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion bb = Dot(a, b) < 0.0f ? Quaternion(-b.x, -b.y, -b.z, -b.w) : b;
  return Normalize({a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t,
                    a.w + (bb.w - a.w) * t});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q(x, y, z);
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  Vector3 axis = Cross(na, nb);
  if (axis.sqrMagnitude() < 1e-12f) {
    if (d > 0.0f) return LerpUnclamped(a, b, t);
    axis = Cross(na, std::fabs(na.x) < 0.9f ? Vector3::right() : Vector3::up());
  }
  Vector3 dir = Quaternion::AngleAxis(theta * Mathf::Rad2Deg, axis) * na;
  return dir * (ma + (mb - ma) * t);
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float mc = current.magnitude(), mt = target.magnitude();
  if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 nc = current / mc, nt = target / mt;
  float angle = std::acos(Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f));
  float m = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
  if (angle <= maxRadiansDelta) return nt * m;
  Vector3 axis = Cross(nc, nt);
  if (axis.sqrMagnitude() < 1e-12f) axis = Cross(nc, std::fabs(nc.x) < 0.9f ? Vector3::right() : Vector3::up());
  return (Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis) * nc) * m;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  Vector3 out;
  for (int i = 0; i < 3; ++i) {
    out[i] = Mathf::SmoothDamp(current[i], target[i], currentVelocity[i], smoothTime, maxSpeed, deltaTime);
  }
  return out;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal.Normalize();
  tangent = ProjectOnPlane(tangent, normal).normalized();
  if (tangent.sqrMagnitude() == 0.0f) {
    tangent = Cross(normal, std::fabs(normal.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
  }
}

}  // namespace fp
