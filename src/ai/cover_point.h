#pragma once
// A spot where a soldier stands behind an obstacle. The object's position is the spot and its
// forward axis points at the obstacle, towards the threat it protects from.
#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class CoverPoint : public MonoBehaviour {
 public:
  enum class Type { LeanLeft = 0, LeanRight = 1, Crouch = 2 };
  static constexpr float COS_MAX_COVER_ANGLE = 0.707f;
  // Layers 0 and 23: what blocks the view from a cover point.
  static constexpr int CAN_SEE_MASK = 8388609;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("coverage", coverage);
  }

  Type type = Type::Crouch;
  // How much of the level's open ground the point looks onto (0..255).
  uint8_t coverage = 0;
  // A bot holds the point.
  bool taken = false;

  // The flattened, normalised direction lies within the cover angle of the forward axis (which
  // is not flattened). A direction with nothing left after flattening is not covered.
  bool CoversDirection(const Vector3& direction) const;
  bool CoversPoint(const Vector3& point) const;
  // The direction test only, as CoversPoint.
  bool CoversPointAndCanSee(const Vector3& point) const { return CoversPoint(point); }
  // Nothing of CAN_SEE_MASK lies between the point's eye and `point`.
  bool CanSee(const Vector3& point) const;
};

}  // namespace fp
