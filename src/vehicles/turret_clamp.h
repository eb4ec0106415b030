#pragma once
// An angle limit of a turret joint, in degrees. Angles are read wrapped into -180..180, so a
// local angle stored as 350 counts as -10.
#include "engine/math/mathf.h"

namespace fp {

struct TurretClamp {
  template <class V>
  void Reflect(V& v) {
    v("enabled", enabled);
    v("min", min);
    v("max", max);
  }

  // The shortest signed difference from 0.
  static float Wrap(float angle) { return Mathf::DeltaAngle(0.0f, angle); }
  float ClampAngle(float angle) const { return Mathf::Clamp(Wrap(angle), min, max); }
  bool IsInRange(float angle) const {
    const float a = Wrap(angle);
    return min <= a && a <= max;
  }
  float Middle() const { return (min + max) * 0.5f; }

  bool enabled = false;
  float min = 0.0f;
  float max = 0.0f;
};

}  // namespace fp
