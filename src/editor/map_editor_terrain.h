#pragma once
// The editor scene's access point to the level's terrain: the water level, elevation queries and
// ray casts against the terrain layer, coordinate conversion, and the two editable buffers
// (made on first request and then kept).
#include <memory>
#include <optional>

#include "editor/biome_container.h"
#include "editor/terrain_heightmap.h"
#include "engine/math/ray.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

struct RaycastHit;

class MapEditorTerrain : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("biomeContainer", biomeContainer);
  }
  static constexpr float RAYCAST_MAX_DISTANCE = 100000.0f;

  MapEditorTerrain() = default;
  // A copy refers to the same container; its buffers are made anew on request.
  MapEditorTerrain(const MapEditorTerrain& o) : MonoBehaviour(o), biomeContainer(o.biomeContainer), biomeAsset(o.biomeAsset) {}

  Ref<BiomeContainer> biomeContainer;
  BiomeAsset biomeAsset;

  // Puts its own object and the container's, with every descendant, on the terrain layer.
  void Awake() override;

  Terrain* GetTerrain() const { return biomeContainer ? biomeContainer->GetTerrain() : nullptr; }
  TerrainHeightmap& GetHeightmap();
  TerrainAlphamap& GetAlphamap();
  // The water object's height above this object; SetWaterLevel moves the water to (0, own + h, 0).
  float GetWaterLevel() const;
  void SetWaterLevel(float h);
  int GetTerrainSize() const;
  float HighestMountain();
  // The terrain's height below a point, from a ray straight down from 50000 above the water.
  std::optional<float> TerrainElevation(const Vector3& p) const;
  std::optional<float> HeightAboveGround(const Vector3& p) const;
  std::optional<float> HeightAboveGroundOrWater(const Vector3& p) const;
  // The first hit of a ray that meets only the terrain layer.
  static std::optional<Vector3> RayCast(const Ray& ray, float maxDistance);
  static bool RayCast(const Ray& ray, RaycastHit& hit);
  // The number of leading alphamap layers the biome's pile texturer writes (its rules), -1 while
  // the level has no texturer or it has no rules; a layer it writes cannot be removed.
  int texturerRuleCount = -1;
  bool CanRemoveLayer(const TerrainAlphamap::Layer& layer) const {
    return texturerRuleCount < 0 || layer.FindIndex() >= texturerRuleCount;
  }
  // The terrain hit within RAYCAST_MAX_DISTANCE (onTerrain true), else where the ray meets the
  // horizontal plane through this object (onTerrain false); none when it meets neither.
  std::optional<Vector3> RayCast(const Ray& ray, bool& onTerrain) const;
  // As above, but a terrain hit below the water level, the plane point or a miss give way to the
  // point where the ray meets the water's plane (onWater true), when it meets it.
  std::optional<Vector3> RayCast(const Ray& ray, bool& onTerrain, bool& onWater) const;
  Vector3 WorldPositionToHeightmapCoords(const Vector3& p);
  Vector3 WorldPositionToAlphamapCoords(const Vector3& p);

 private:
  std::unique_ptr<TerrainHeightmap> heightmap_;
  std::unique_ptr<TerrainAlphamap> alphamap_;
};

}  // namespace fp
