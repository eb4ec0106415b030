// The exact sweep of a sphere against a triangle.
//
// Bullet's convex cast advances the sphere by steps of its GJK distance until that distance is under
// a millimetre, so its contact comes up to a millimetre (more along a grazing move) before the true
// one. The closed forms below give the true first contact of the centre's segment with the triangle
// grown by the radius.
#include "engine/physics/internal/sphere_sweep.h"

#include "engine/physics/internal/contact_forms.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace fp::physics_detail {

namespace {

struct V {
  double x, y, z;
  V() = default;
  V(double a, double b, double c) : x(a), y(b), z(c) {}
  explicit V(const btVector3& v) : x(v.x()), y(v.y()), z(v.z()) {}
  V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
  V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
  V operator*(double s) const { return {x * s, y * s, z * s}; }
  V operator-() const { return {-x, -y, -z}; }
  btVector3 Bt() const { return btVector3(btScalar(x), btScalar(y), btScalar(z)); }
};
double Dot(const V& a, const V& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(const V& a, const V& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The first t >= 0 at which p + t d enters the sphere of radius r about `centre`, for p outside it.
bool EntersSphere(const V& p, const V& d, const V& centre, double r, double& t) {
  const V m = p - centre;
  const double b = Dot(m, d);
  if (b >= 0) return false;
  const double a = Dot(d, d), c = Dot(m, m) - r * r;
  const double disc = b * b - a * c;
  if (disc < 0 || a <= 0) return false;
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0;
}

// The first t >= 0 at which p + t d comes within r of the inside of segment e0..e1 (the side of the
// capsule about it), with the parameter u of the touched point along the segment.
bool EntersEdge(const V& p, const V& d, const V& e0, const V& e1, double r, double& t, double& u) {
  const V e = e1 - e0, m = p - e0;
  const double ee = Dot(e, e);
  if (ee <= 0) return false;
  const V dp = d - e * (Dot(d, e) / ee), mp = m - e * (Dot(m, e) / ee);
  const double a = Dot(dp, dp), b = Dot(mp, dp), c = Dot(mp, mp) - r * r;
  if (a <= 0 || b >= 0) return false;
  const double disc = b * b - a * c;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / a;
  if (t < 0) return false;
  u = Dot(m + d * t, e) / ee;
  return u >= 0 && u <= 1;
}

}  // namespace

bool SweepSphereTriangle(const btVector3& from, const btVector3& move, double radius, const btVector3* v,
                         SphereSweepHit& hit) {
  const V p(from), d(move), a(v[0]), b(v[1]), c(v[2]);
  V face = Cross(b - a, c - a);
  const double faceLength = std::sqrt(Dot(face, face));
  if (faceLength > 0) face = face * (1 / faceLength);
  const V q(ClosestOnTriangle(from, v));
  const V gap = p - q;
  const double distance = std::sqrt(Dot(gap, gap));
  V normal;
  if (distance > 0) {
    normal = gap * (1 / distance);
  } else {
    if (faceLength <= 0) return false;
    normal = Dot(face, d) > 0 ? -face : face;
  }
  if (-Dot(d, normal) <= FLT_EPSILON) return false;
  if (distance <= radius) {
    hit.fraction = 0;
    hit.point = q.Bt();
    hit.normal = normal.Bt();
    return true;
  }
  double best = std::numeric_limits<double>::infinity();
  V point;
  // The face: the plane moved out by the radius, the touched point inside the triangle. Touching
  // the face inside comes before touching any edge or corner.
  bool onFace = false;
  if (faceLength > 0) {
    V n = face;
    double side = Dot(n, p - a);
    if (side < 0) {
      n = -n;
      side = -side;
    }
    const double closing = Dot(n, d);
    if (closing < 0) {
      const double t = (radius - side) / closing;
      const V touch = p + d * t - n * radius;
      // Inside: on the inner side of each edge, as the corners wind about the face's normal.
      if (t >= 0 && Dot(Cross(b - a, touch - a), face) >= 0 && Dot(Cross(c - b, touch - b), face) >= 0 &&
          Dot(Cross(a - c, touch - c), face) >= 0) {
        best = t;
        point = touch;
        onFace = true;
      }
    }
  }
  if (!onFace) {
    const V corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      const V& e0 = corners[i];
      const V& e1 = corners[(i + 1) % 3];
      double t, u;
      if (EntersEdge(p, d, e0, e1, radius, t, u) && t < best) {
        best = t;
        point = e0 + (e1 - e0) * u;
      }
      if (EntersSphere(p, d, e0, radius, t) && t < best) {
        best = t;
        point = e0;
      }
    }
  }
  if (!(best <= 1)) return false;
  const V toCentre = p + d * best - point;
  const double length = std::sqrt(Dot(toCentre, toCentre));
  hit.fraction = best;
  hit.point = point.Bt();
  hit.normal = length > 0 ? (toCentre * (1 / length)).Bt() : normal.Bt();
  return true;
}

}  // namespace fp::physics_detail
