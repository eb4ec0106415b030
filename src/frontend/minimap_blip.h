#pragma once
// The base of the minimap markers. After each frame the minimap shows the marker while
// ShouldShow is true, turned by the map's yaw minus GetHeading, at the map point of
// GetWorldPosition clamped to 0.03..0.97 of the map.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class MinimapBlip : public MonoBehaviour {
 public:
  virtual Vector3 GetWorldPosition() const = 0;
  // Yaw of the marked thing, degrees.
  virtual float GetHeading() const = 0;
  virtual bool ShouldShow() const = 0;

  // The marker's normalised map point for a map covering `mapMin`..`mapMax` on x-z.
  static Vector2 MapPoint(const Vector3& world, const Vector2& mapMin, const Vector2& mapMax);

  // The marker image (owned by the UI service); may be empty until set.
  Ref<Object> blipImage;

  template <class V>
  void Reflect(V& v) {
    v("blipImage", blipImage);
  }
};

}  // namespace fp
