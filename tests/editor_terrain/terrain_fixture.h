#pragma once
// A small editor terrain for the brush tests: 33 x 33 height samples and 33 x 33 texture cells
// over 33 m, so one sample is one metre and the terrain's corner is the world origin; the
// terrain carries its collider on the terrain layer, and the editor terrain component points at
// it through a biome container.
#include <memory>

#include "editor/action_history.h"
#include "editor/biome_container.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/terrain.h"
#include "support/engine_fixture.h"

namespace fp::test {

// The small terrain, built in the current scene.
struct SmallTerrain {
  static constexpr int N = 33;
  SmallTerrain() {
    GameObject* land = GameObject::Create("Terrain");
    land->SetLayer(Layers::TERRAIN);
    terrain = land->AddComponent<Terrain>();
    terrain->terrainData = std::make_shared<TerrainData>();
    terrain->terrainData->SetHeightmapResolution(N);
    terrain->terrainData->SetAlphamapResolution(N);
    terrain->terrainData->size = Vector3(N, 30, N);
    collider = land->AddComponent<TerrainCollider>();
    collider->SetHeights(N, N, std::vector<float>(static_cast<size_t>(N) * N, 0.0f), terrain->terrainData->size);
    GameObject* biome = GameObject::Create("Biome");
    container = biome->AddComponent<BiomeContainer>();
    container->terrain = terrain;
    materials = biome->AddComponent<MaterialList>();
    GameObject* go = GameObject::Create("Editor terrain");
    go->SetActive(false);
    editorTerrain = go->AddComponent<MapEditorTerrain>();
    editorTerrain->biomeContainer = container;
    go->SetActive(true);
    Physics::SyncTransforms();
  }
  std::shared_ptr<MapEditorMaterial> Material(const char* name) { return std::make_shared<MapEditorMaterial>(materials, name); }

  Terrain* terrain = nullptr;
  TerrainCollider* collider = nullptr;
  BiomeContainer* container = nullptr;
  MaterialList* materials = nullptr;
  MapEditorTerrain* editorTerrain = nullptr;
};

class EditorTerrainTest : public EngineTest {
 protected:
  static constexpr int N = SmallTerrain::N;

  void SetUp() override {
    EngineTest::SetUp();
    land = std::make_unique<SmallTerrain>();
    terrain = land->terrain;
    collider = land->collider;
    container = land->container;
    materials = land->materials;
    editorTerrain = land->editorTerrain;
  }

  // The whole heightmap set to one value.
  void Fill(double v) {
    TerrainHeightmap& h = editorTerrain->GetHeightmap();
    h.SetHeights(0, 0, Grid2(static_cast<size_t>(h.width()), std::vector<double>(static_cast<size_t>(h.height()), v)));
  }
  std::shared_ptr<MapEditorMaterial> Material(const char* name) { return land->Material(name); }
  // The world point over sample (x, y).
  static Vector3 OverSample(float x, float y) { return Vector3(x, 0, y); }

  std::unique_ptr<SmallTerrain> land;
  Terrain* terrain = nullptr;
  TerrainCollider* collider = nullptr;
  BiomeContainer* container = nullptr;
  MaterialList* materials = nullptr;
  MapEditorTerrain* editorTerrain = nullptr;
  ActionHistory history;
};

}  // namespace fp::test
