/*
 * Builds a biome's objects under the container and fits them to the chosen terrain sizes. Populate
 * is the way in: it corrects the settings, compares them with the stored ones, then runs
 * BuildBiomeContent followed by ApplyTerrainSettings, or only the latter. Both steps read the
 * stored asset and settings, and both switch the container off while they work. The references
 * filled by the build are what the later step and the getters use.
 */
#include "editor/biome_container.h"

#include <stdexcept>

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/terrain.h"
#include "editor/terrain_generator.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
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
  // Corrected before the comparison below, so repeating an out-of-range request matches the
  // stored, corrected settings and changes nothing.
  terrainSettings.OverrideWithSaneDefaults();
  // Thrown before asset and settings are assigned, so a refused call leaves the container as it
  // was.
  if (!biome.HasValue() || !biome.biome()) throw std::invalid_argument("Please supply a biome. (Parameter 'asset')");
  // A change of size or resolution alone does not rebuild; a terrain that was never built or has
  // since been destroyed does.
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

TerrainGenerator* BiomeContainer::GetGenerator() const {
  GameObject* g = generator.get();
  return g ? g->GetComponentInChildren<TerrainGenerator>(true) : nullptr;
}

void BiomeContainer::PersistToNextScene() {
  if (persistListener_ >= 0) return;
  if (!transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
  persistLoadsLeft_ = 2;
  // The listener holds a Ref instead of a bare this, so it can tell when the container is gone.
  Ref<BiomeContainer> self(this);
  persistListener_ = SceneManager::sceneLoaded().AddListener([self](Scene*, LoadSceneMode) {
    BiomeContainer* c = self.get();
    // The count starts at 2: the first load lowers it to 1 and returns, the second reaches 0 and
    // goes on to the removal.
    if (!c || --c->persistLoadsLeft_ > 0) return;
    // Unsubscribes at once and resets the id to -1, so a further OnDestroy finds nothing to
    // remove.
    c->OnDestroy();
    Object::Destroy(c->gameObject());
  });
}

void BiomeContainer::OnDestroy() {
  if (persistListener_ >= 0) SceneManager::sceneLoaded().RemoveListener(persistListener_);
  persistListener_ = -1;
}

// True only when this call did the switching off. Callers pair EndUpdate with a true result, so a
// container that was already inactive stays inactive.
bool BiomeContainer::BeginUpdate() {
  if (!gameObject()->activeSelf()) return false;
  gameObject()->SetActive(false);
  return true;
}

void BiomeContainer::EndUpdate() { gameObject()->SetActive(true); }

void BiomeContainer::Clear() {
  // Loops over a copy of the child list, because destroying a child at once changes the list
  // itself.
  for (Transform* child : std::vector<Transform*>(transform()->children())) Object::DestroyImmediate(child->gameObject());
}

TerrainCollider* BiomeContainer::GetTerrainCollider() const {
  Terrain* t = terrain.get();
  return t ? t->gameObject()->GetComponent<TerrainCollider>() : nullptr;
}

// Water built at height 20 and later raised to 25 gives 5.
float BiomeContainer::GetWaterOffsetFromOriginal() const {
  WaterLevel* w = waterLevel.get();
  return (w ? w->transform()->position().y : 0.0f) - initialWaterLevel;
}

namespace {
// Gives null for an empty name or one without a template, which lets callers treat each part as
// optional.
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
  generator.reset();
  texturer.reset();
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
    // A positive scale from the biome is fixed here; otherwise ApplyTerrainSettings stretches the
    // water to the terrain size.
    if (biome.waterLevelScale > 0.0f)
      water->transform()->SetLocalScale(Vector3(biome.waterLevelScale, biome.waterLevelScale, biome.waterLevelScale));
  }
  if (GameObject* b = InstantiateNamed(biome.backdropPrefab, transform())) backdrop = b;
  if (GameObject* p = InstantiateNamed(biome.pileTexturerPrefab, transform())) texturer = p;
  if (settings.useTerrainGenerator) {
    GameObject* g = InstantiateNamed(biome.terrainGeneratorPrefab, transform());
    // Covers both a template that is not found and one without a generator in it. After this block
    // GetGenerator has something to return, which the assignment to its terrain relies on.
    if (!g || !g->GetComponentInChildren<TerrainGenerator>(true)) {
      if (!biome.terrainGeneratorPrefab.empty())
        Log::Warning("The terrain generator " + biome.terrainGeneratorPrefab + " does not load; a plain generator is used");
      if (g) Object::DestroyImmediate(g);
      g = GameObject::Create("Terrain Generator");
      g->transform()->SetParent(transform(), false);
      g->AddComponent<TerrainGenerator>();
    }
    generator = g;
    GetGenerator()->terrain = t;
  }
  if (began) EndUpdate();
}

void BiomeContainer::ApplyTerrainSettings() {
  const bool began = BeginUpdate();
  const TerrainBiomeData& biome = *asset.biome();
  if (Terrain* t = terrain.get()) {
    TerrainData& data = *t->terrainData;
    // One more sample than cells, so both edges have one: a setting of 1024 gives 1025 samples a
    // side.
    data.SetHeightmapResolution(settings.heightmapResolution + 1);
    data.SetAlphamapResolution(settings.alphamapResolution);
    data.size = Vector3(static_cast<float>(settings.size), static_cast<float>(biome.terrainHeight), static_cast<float>(settings.size));
    const int n = data.heightmapResolution();
    if (TerrainCollider* c = GetTerrainCollider()) c->SetHeights(n, n, std::vector<float>(static_cast<size_t>(n) * n, 0.0f), data.size);
    // Centres the land on the origin: with size 1024 the corner goes to -512 and the terrain spans
    // -512 to 512 in x and z.
    const float half = static_cast<float>(settings.size) / 2.0f;
    t->transform()->SetPosition(Vector3(-half, 0, -half));
    // New sizes cleared the heights: a generated terrain needs a new generation.
    if (TerrainGenerator* g = GetGenerator()) g->MarkIncomplete();
  }
  if (biome.waterLevelScale <= 0.0f)
    if (WaterLevel* w = waterLevel.get()) {
      const float s = static_cast<float>(settings.size);
      w->transform()->SetLocalScale(Vector3(s, s, s));
    }
  if (began) EndUpdate();
}

}  // namespace fp
