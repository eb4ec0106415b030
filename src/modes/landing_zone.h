#pragma once
// A strip in the level that offers helicopter landing points to one spawn point: its local X axis
// from -0.5 to 0.5, scaled by the transform, is the usable length.
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class SpawnPoint;

class LandingZone : public MonoBehaviour {
 public:
  // Creation hides the strip's own renderer; start registers it with an active target.
  void Awake() override;
  void Start() override;
  // A uniformly random point along the strip.
  Vector3 GetLandingPoint() const;

  Ref<SpawnPoint> target;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
  }
};

}  // namespace fp
