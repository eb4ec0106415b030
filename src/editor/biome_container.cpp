#include "editor/biome_container.h"

#include <stdexcept>

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "world/water_level.h"

namespace fp {

void BiomeTerrainSettings::OverrideWithSaneDefaults() {
  auto sane = [](int v) { return v >= 512 && v <= 4096; };
  if (!sane(size)) {
    Log::Error("Terrain size out of bounds. Using standard value.");
    size = standard.size;
  }
  if (!sane(heightmapResolution)) {
    Log::Error("Heightmap resolution out of bounds. Using standard value.");
    heightmapResolution = standard.heightmapResolution;
  }
  if (!sane(alphamapResolution)) {
    Log::Error("Alphamap resolution out of bounds. Using standard value.");
    alphamapResolution = standard.alphamapResolution;
  }
}

void BiomeContainer::Populate(const BiomeAsset& biome, BiomeTerrainSettings terrainSettings) {
  terrainSettings.OverrideWithSaneDefaults();
  if (!biome.HasValue() || !biome.biome()) throw std::invalid_argument("Please supply a biome. (Parameter 'asset')");
  if (terrainSettings.useTerrainGenerator)
    throw std::invalid_argument("This build has no procedural terrain generator (Parameter 'settings')");
  const bool rebuild = asset != biome || settings.useTerrainGenerator != terrainSettings.useTerrainGenerator || !terrain;
  const bool changed = settings != terrainSettings;
  asset = biome;
  settings = terrainSettings;
  if (rebuild) {
    BuildBiomeContent();
    ApplyTerrainSettings();
  } else if (changed) {
    ApplyTerrainSettings();
  }
}

bool BiomeContainer::BeginUpdate() {
  if (!gameObject()->activeSelf()) return false;
  gameObject()->SetActive(false);
  return true;
}

void BiomeContainer::EndUpdate() { gameObject()->SetActive(true); }

void BiomeContainer::Clear() {
  for (Transform* child : std::vector<Transform*>(transform()->children())) Object::DestroyImmediate(child->gameObject());
}

TerrainCollider* BiomeContainer::GetTerrainCollider() const {
  Terrain* t = terrain.get();
  return t ? t->gameObject()->GetComponent<TerrainCollider>() : nullptr;
}

float BiomeContainer::GetWaterOffsetFromOriginal() const {
  WaterLevel* w = waterLevel.get();
  return (w ? w->transform()->position().y : 0.0f) - initialWaterLevel;
}

namespace {
GameObject* InstantiateNamed(const std::string& name, Transform* parent) {
  if (name.empty()) return nullptr;
  GameObject* original = GameContent::Template(name);
  return original ? Instantiate(original, parent) : nullptr;
}
}  // namespace

void BiomeContainer::BuildBiomeContent() {
  const bool began = BeginUpdate();
  Clear();
  terrain.reset();
  waterLevel.reset();
  backdrop.reset();
  const TerrainBiomeData& biome = *asset.biome();
  GameObject* go = GameObject::Create("Terrain");
  go->transform()->SetParent(transform(), false);
  Terrain* t = go->AddComponent<Terrain>();
  t->terrainData = std::make_shared<TerrainData>();
  auto layer = std::make_shared<TerrainLayer>();
  layer->tint = biome.groundColor;
  t->terrainData->terrainLayers = {layer};
  go->AddComponent<TerrainCollider>();
  terrain = t;
  initialWaterLevel = biome.waterLevel;
  if (GameObject* water = InstantiateNamed(biome.waterLevelPrefab, transform())) {
    waterLevel = water->GetComponentInChildren<WaterLevel>(true);
    water->transform()->SetPosition(Vector3(0, biome.waterLevel, 0));
    if (biome.waterLevelScale > 0.0f)
      water->transform()->SetLocalScale(Vector3(biome.waterLevelScale, biome.waterLevelScale, biome.waterLevelScale));
  }
  if (GameObject* b = InstantiateNamed(biome.backdropPrefab, transform())) backdrop = b;
  if (began) EndUpdate();
}

void BiomeContainer::ApplyTerrainSettings() {
  const bool began = BeginUpdate();
  const TerrainBiomeData& biome = *asset.biome();
  if (Terrain* t = terrain.get()) {
    TerrainData& data = *t->terrainData;
    data.SetHeightmapResolution(settings.heightmapResolution + 1);
    data.SetAlphamapResolution(settings.alphamapResolution);
    data.size = Vector3(static_cast<float>(settings.size), static_cast<float>(biome.terrainHeight), static_cast<float>(settings.size));
    const int n = data.heightmapResolution();
    if (TerrainCollider* c = GetTerrainCollider()) c->SetHeights(n, n, std::vector<float>(static_cast<size_t>(n) * n, 0.0f), data.size);
    const float half = static_cast<float>(settings.size) / 2.0f;
    t->transform()->SetPosition(Vector3(-half, 0, -half));
  }
  if (biome.waterLevelScale <= 0.0f)
    if (WaterLevel* w = waterLevel.get()) {
      const float s = static_cast<float>(settings.size);
      w->transform()->SetLocalScale(Vector3(s, s, s));
    }
  if (began) EndUpdate();
}

}  // namespace fp
