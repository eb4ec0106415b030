#pragma once
// Half-lines: an origin and a unit direction. The direction is normalised whenever it is set, so
// GetPoint(d) is always d units away from the origin.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

struct Ray {
  Vector3 origin;

  constexpr Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction) : origin(origin_), direction_(direction.normalized()) {}

  const Vector3& direction() const { return direction_; }
  void SetDirection(const Vector3& d) { direction_ = d.normalized(); }
  Vector3 GetPoint(float distance) const { return origin + direction_ * distance; }

 private:
  Vector3 direction_;
};

struct Ray2D {
  Vector2 origin;

  constexpr Ray2D() = default;
  Ray2D(Vector2 origin_, Vector2 direction) : origin(origin_), direction_(direction.normalized()) {}

  Vector2 direction() const { return direction_; }
  void SetDirection(Vector2 d) { direction_ = d.normalized(); }
  Vector2 GetPoint(float distance) const { return origin + direction_ * distance; }

 private:
  Vector2 direction_;
};

}  // namespace fp
