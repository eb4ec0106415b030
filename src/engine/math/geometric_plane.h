#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0. The constructors normalise
// the normal; the fields themselves are stored as given.
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace fp {

struct GeometricPlane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr GeometricPlane() = default;
  // The plane through inPoint facing inNormal.
  GeometricPlane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }
  GeometricPlane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // The plane through a, b and c, facing Cross(b - a, c - a).
  GeometricPlane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    normal = inNormal.normalized();
    distance = -Vector3::Dot(normal, inPoint);
  }
  void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    normal = Vector3::Cross(b - a, c - a).normalized();
    distance = -Vector3::Dot(normal, a);
  }

  // Signed distance, positive on the side the normal faces.
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

  // Whether the ray meets the plane in front of its origin. `enter` is the distance along the ray
  // to the meeting point: negative when the plane is behind the origin, 0 when the ray runs
  // parallel to the plane (both answer false).
  bool Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction(), normal);
    float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Abs(along) < 1e-6f) {
      enter = 0.0f;
      return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
  }

  void Flip() {
    normal = -normal;
    distance = -distance;
  }
  GeometricPlane flipped() const {
    GeometricPlane p = *this;
    p.Flip();
    return p;
  }
  // Moves the plane by `translation` in space.
  void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }
};

}  // namespace fp
