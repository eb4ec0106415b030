#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Camera;

// Every 4th frame the far plane goes to the farthest scenery a grid of view rays meets (at least
// MIN_FAR_PLANE), so open sky costs no depth range.
class CameraAutoClippingPlanes : public MonoBehaviour {
 public:
  static constexpr float MIN_FAR_PLANE = 5.0f;
  template <class V>
  void Reflect(V& v) {
    v("maxDistance", maxDistance);
    v("clippingMask", clippingMask);
  }
  void Update() override;
  // The far plane for the camera now.
  float MeasureFarPlane(const Camera& camera) const;

  float maxDistance = 2000.0f;
  int clippingMask = ~0;
  int frame = 0;
};

}  // namespace fp
