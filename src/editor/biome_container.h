#pragma once
// A level's land: the scene component under which a biome's objects live (the terrain, the water,
// the backdrop). Populating it with a biome and terrain settings builds those objects once and
// afterwards only re-applies changed settings.
#include <cstddef>
#include <functional>

#include "editor/asset_table.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/terrain.h"
#include "world/water_level.h"

namespace fp {

class TerrainCollider;
class TerrainGenerator;

struct BiomeTerrainSettings {
  int size = 0;
  int heightmapResolution = 0;
  int alphamapResolution = 0;
  bool useTerrainGenerator = false;
  static const BiomeTerrainSettings empty;
  static const BiomeTerrainSettings standard;
  // Each of size and the two resolutions must lie in 512..4096; one outside becomes the standard
  // value (1024) with a logged error. The generator choice is kept.
  void OverrideWithSaneDefaults();
  bool operator==(const BiomeTerrainSettings&) const = default;
};
inline const BiomeTerrainSettings BiomeTerrainSettings::empty{0, 0, 0, false};
inline const BiomeTerrainSettings BiomeTerrainSettings::standard{1024, 1024, 1024, false};

class BiomeContainer : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("waterLevel", waterLevel);
    v("backdrop", backdrop);
  }

  Ref<WaterLevel> waterLevel;
  Ref<GameObject> backdrop;
  Ref<Terrain> terrain;
  // The biome's procedural generator (only with the generator on) and its pile texturer's object
  // (when the biome names one).
  Ref<GameObject> generator;
  Ref<GameObject> texturer;
  BiomeAsset asset;
  BiomeTerrainSettings settings;
  float initialWaterLevel = 0.0f;

  // Builds the biome's objects when the biome (or the generator choice) changes, else re-applies
  // changed settings, else nothing. An empty biome raises "Please supply a biome.". With the
  // generator on, the terrain waits for the generator (its grid is incomplete until a generation
  // ends); a biome without a generator template gets a plain generator.
  void Populate(const BiomeAsset& biome, BiomeTerrainSettings terrainSettings);
  TerrainGenerator* GetGenerator() const;
  // Keeps the container's object through the coming scene load; it is removed at the load after
  // that one (a second call before the load does nothing).
  void PersistToNextScene();
  void OnDestroy() override;
  // Deactivates an active container object (true) so a batch of changes wakes nothing half-way.
  bool BeginUpdate();
  void EndUpdate();
  void Clear();
  Terrain* GetTerrain() const { return terrain.get(); }
  // The terrain's collider, which holds the same heights as the terrain.
  TerrainCollider* GetTerrainCollider() const;
  WaterLevel* GetWaterLevel() const { return waterLevel.get(); }
  GameObject* GetBackdrop() const { return backdrop.get(); }
  float GetWaterOffsetFromOriginal() const;

 private:
  int persistListener_ = -1;
  int persistLoadsLeft_ = 0;
  void BuildBiomeContent();
  void ApplyTerrainSettings();
};

}  // namespace fp
