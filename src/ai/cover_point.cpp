/*
 * Answers which directions a cover point shields and what it sees; CoversPoint reduces to
 * CoversDirection, while CanSee traces from the placer's eye position.
 */
#include "ai/cover_point.h"

#include "ai/cover_placer.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"

namespace fp {

bool CoverPoint::CoversDirection(const Vector3& direction) const {
  Vector3 d(direction.x, 0, direction.z);
  if (d.sqrMagnitude() < 1e-12f) return false;
  // With forward +z, (1, 5, 2) flattens to (1, 0, 2) and gives 0.894, so it is covered.
  return Vector3::Dot(d.normalized(), transform()->forward()) >= COS_MAX_COVER_ANGLE;
}

bool CoverPoint::CoversPoint(const Vector3& point) const {
  return CoversDirection(point - transform()->position());
}

bool CoverPoint::CanSee(const Vector3& point) const {
  return !Physics::Linecast(CoverPlacer::CoverPointRayOrigin(*this), point, CAN_SEE_MASK);
}

}  // namespace fp
