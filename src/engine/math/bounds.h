#pragma once
// An axis-aligned box kept as its center and extents (half its size). The faces belong to the box.
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace fp {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  void SetSize(const Vector3& s) { extents = s * 0.5f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Setting one corner keeps the other.
  void SetMin(const Vector3& v) { SetMinMax(v, max()); }
  void SetMax(const Vector3& v) { SetMinMax(min(), v); }
  void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }

  void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size by `amount` on every axis (the extents by half of it).
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  // Inside or on a face.
  bool Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  // The boxes overlap or touch.
  bool Intersects(const Bounds& b) const {
    Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
  }
  // The nearest point of the box: the point itself when it is inside.
  Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
  float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }
  // Whether the ray hits the box; `distance` is how far along the ray it enters the box (0 when the
  // origin is already inside, and 0 on a miss).
  bool IntersectRay(const Ray& ray, float& distance) const {
    distance = 0.0f;
    Vector3 mn = min(), mx = max();
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction();
    float tNear = 0.0f, tFar = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
      if (Mathf::Abs(d[i]) < 1e-12f) {
        // Parallel to this pair of faces: it must already lie between them.
        if (o[i] < mn[i] || o[i] > mx[i]) return false;
        continue;
      }
      float inv = 1.0f / d[i];
      float t0 = (mn[i] - o[i]) * inv, t1 = (mx[i] - o[i]) * inv;
      if (t0 > t1) {
        float t = t0;
        t0 = t1;
        t1 = t;
      }
      tNear = Mathf::Max(tNear, t0);
      tFar = Mathf::Min(tFar, t1);
      if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
  }

  bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
  bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace fp
