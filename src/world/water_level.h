#pragma once
// The scene's sea and its registered water volumes: is a point in water, and how deep.
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/ray.h"
#include "engine/object/component.h"

namespace fp {

// A body of water other than the sea (a lake, a pool); the world's water components implement it.
class WaterVolume {
 public:
  virtual ~WaterVolume() = default;
  // True when the point lies inside; depth receives its depth below the volume's surface.
  virtual bool Contains(const Vector3& point, float& depth) const = 0;
};

class WaterLevel : public SingletonComponent<WaterLevel, SingletonRule::LastWins> {
 public:
  // The sea height when the scene has no water object: far below any level.
  static constexpr float NO_SEA_HEIGHT = -100000.0f;

  // The sea height: the y of the scene's water object.
  static float GetHeight();
  // True when the point, raised or lowered by the moving ripple, lies at or below the sea
  // height or inside a registered water volume; depth receives the depth below the surface.
  static bool IsInWater(const Vector3& point);
  static bool IsInWater(const Vector3& point, float& depth);
  // Whether the ray meets the sea surface, coming from above, within maxDistance; `point` then
  // receives where. No water object: never.
  static bool Raycast(const Ray& ray, Vector3& point, float maxDistance);
  // The ripple offset at a point now: at most rippleAmplitude either way.
  static float Ripple(const Vector3& point);

  static void RegisterVolume(const WaterVolume* volume);
  static void UnregisterVolume(const WaterVolume* volume);

  // Height of the moving ripple, in metres either way.
  float rippleAmplitude = 0.15f;

  template <class V>
  void Reflect(V& v) {
    v("rippleAmplitude", rippleAmplitude);
  }

 private:
  static std::vector<const WaterVolume*>& Volumes();
};

}  // namespace fp
