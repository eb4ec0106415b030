#pragma once
// The scene's water: the sea, an endless horizontal surface at the water object's height, and any
// number of water volumes (ponds, pools, rivers) registered with it. Every water question of a
// match goes through the static queries here: is a point in water and how deep, the sea height,
// and where a downward ray meets the water.
#include <unordered_map>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/physics/physics_types.h"
#include "world/water_volume.h"

namespace fp {

class WaterLevel : public SingletonComponent<WaterLevel, SingletonRule::LastWins> {
 public:
  static constexpr float WAVE_SCALE = 0.3f;
  static constexpr float WAVE_AMPLITUDE = 0.3f;
  static constexpr float WAVE_SPEED = 0.5f;
  // The sea height reported when the scene has no water object: far below any level, so that
  // nothing is ever under it.
  static constexpr float NO_SEA_HEIGHT = -100000.0f;

  void Awake() override;

  // The sea height; NO_SEA_HEIGHT without a water object.
  static float GetHeight();
  // Whether a point, raised or lowered by the moving wave, lies at or below the sea or strictly
  // inside a registered volume (the first containing volume wins). depth receives its depth below
  // the water surface: below the sea, or below the containing volume's top face; negative when the
  // point is above the sea and in no volume. Without a water object nothing is in water and depth
  // is left as it was.
  static bool IsInWater(const Vector3& point, float& depth);
  static bool IsInWater(const Vector3& point);
  // Where a downward ray from above the sea first meets the sea or a volume's top face lying above
  // the sea along the ray: distance, point and normal (0, 1, 0), no collider. A ray starting under
  // the sea, pointing upwards or running level meets nothing; the hit record is cleared first.
  static bool Raycast(const Ray& ray, RaycastHit& hit);
  // The same, true only when the hit lies within maxDistance (equality passes); the record is
  // filled either way.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

  // Adds a volume, or refreshes its matrices and surface when it is registered already (a volume
  // keeps one entry). Without a water object nothing happens.
  static void RegisterWaterVolume(WaterVolume* volume);
  // Makes the scene's water object the instance and registers every water volume of the scene
  // afresh; the navigation scan calls it before it scans, when the volumes may not have
  // registered themselves yet.
  static void ForceFindWaterVolumesForPathfinding();

  // The wave's shift of a tested point's height at the current game time: within +-0.15 m.
  static float WaveOffset(const Vector3& point);

  // The height of the wave offset: WAVE_AMPLITUDE; tests set 0 for a calm sea with exact depths.
  float waveAmplitude = WAVE_AMPLITUDE;
  // The sea height in metres; scripts read and write it. Set from the object's y when created.
  float height = 0.0f;
  // A plane: the points p with Dot(normal, p) + distance == 0 (kept apart from the engine's plane
  // type, whose name a vehicle class shares).
  struct SurfacePlane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;
  };
  // The sea surface through the object's position at creation; later writes of height keep it.
  SurfacePlane seaPlane;
  std::vector<Ref<WaterVolume>> waterVolumes;
  std::unordered_map<const WaterVolume*, Matrix4x4> volumeWorldToLocal;
  std::unordered_map<const WaterVolume*, Matrix4x4> volumeLocalToWorld;
  std::unordered_map<const WaterVolume*, SurfacePlane> volumeSurfaces;

  template <class V>
  void Reflect(V&) {}

 private:
  void ClearVolumes();
  void Register(WaterVolume* volume);
};

}  // namespace fp
