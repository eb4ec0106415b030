// One height-brush frame on a 1025 x 1025 editor heightmap (1,024 m, so about one sample a metre)
// with what it brings about: the samples written to the terrain and its collider, the collider's
// shape rebuilt by the physics sync and the terrain's rendered mesh rebuilt for the next draw. The
// goal is one 60 Hz frame (16.7 ms) on one core. The baseline does the same engine work for the
// same rectangle without the brush: the rectangle written straight into the terrain data and the
// collider's samples, then the same sync and mesh rebuild. A stroke's ends (two whole-heightmap
// snapshots for its undo record) are measured on their own.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "editor/action_history.h"
#include "editor/biome_container.h"
#include "editor/map_editor_terrain.h"
#include "editor/ui/terrain_height_brush.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/terrain.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"

namespace {

constexpr int RESOLUTION = 1025;
constexpr float BRUSH_SIZE = 20.0f;

struct Land {
  fp::Terrain* terrain = nullptr;
  fp::TerrainCollider* collider = nullptr;
  fp::MapEditorTerrain* editorTerrain = nullptr;
  fp::Camera* camera = nullptr;
  Land() {
    fp::Engine::Reset();
    fp::GameObject* land = fp::GameObject::Create("Terrain");
    land->SetLayer(fp::Layers::TERRAIN);
    land->transform()->SetPosition(fp::Vector3(-512, 0, -512));
    terrain = land->AddComponent<fp::Terrain>();
    terrain->terrainData = std::make_shared<fp::TerrainData>();
    terrain->terrainData->SetHeightmapResolution(RESOLUTION);
    terrain->terrainData->size = fp::Vector3(1024, 200, 1024);
    collider = land->AddComponent<fp::TerrainCollider>();
    collider->SetHeights(RESOLUTION, RESOLUTION, std::vector<float>(static_cast<size_t>(RESOLUTION) * RESOLUTION, 0.25f),
                         terrain->terrainData->size);
    fp::GameObject* biome = fp::GameObject::Create("Biome");
    auto* container = biome->AddComponent<fp::BiomeContainer>();
    container->terrain = terrain;
    fp::GameObject* go = fp::GameObject::Create("Editor terrain");
    go->SetActive(false);
    editorTerrain = go->AddComponent<fp::MapEditorTerrain>();
    editorTerrain->biomeContainer = container;
    go->SetActive(true);
    camera = fp::GameObject::Create("Camera")->AddComponent<fp::Camera>();
    fp::LogCapture quiet;
    editorTerrain->GetHeightmap();
    fp::Physics::SyncTransforms();
  }
  // What follows a write in a frame: the collider's shape and the drawn mesh.
  void Present() {
    fp::Physics::SyncTransforms();
    fp::detail::DrawList draws;
    terrain->CollectDraws(*camera, draws);
    benchmark::DoNotOptimize(draws.items.data());
  }
};

// The brush walks a small circle so every frame writes a fresh rectangle.
fp::Vector3 PointOfFrame(int64_t i) {
  const float a = static_cast<float>(i % 64) * 0.1f;
  return fp::Vector3(30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a));
}

void BM_BrushFrame(benchmark::State& state) {
  Land land;
  fp::ActionHistory history;
  fp::TerrainHeightBrush brush;
  brush.terrain = land.editorTerrain;
  brush.history = &history;
  brush.SetSize(BRUSH_SIZE);
  brush.SetOperation(static_cast<fp::TerrainHeightBrush::Operation>(state.range(0)));
  brush.flattenHeight = 0.3;
  brush.BeginStroke();  // the stroke is open: frames pay only for their rectangle
  int64_t i = 0;
  for (auto _ : state) {
    brush.Frame(fp::TerrainBrushFrame{PointOfFrame(i++), true, true, false, 1.0f / 60.0f});
    land.Present();
  }
  state.SetLabel(state.range(0) == 0 ? "raise" : state.range(0) == 1 ? "smooth" : "flatten");
  state.counters["budget_ms"] = 16.7;
}

void BM_BaselineEngineWrite(benchmark::State& state) {
  Land land;
  const int side = static_cast<int>(BRUSH_SIZE * 1025.0f / 1024.0f + 0.5f);
  std::vector<std::vector<float>> rows(static_cast<size_t>(side), std::vector<float>(static_cast<size_t>(side), 0.3f));
  std::vector<float> all = land.collider->heights();
  int64_t i = 0;
  for (auto _ : state) {
    const fp::Vector3 p = PointOfFrame(i++) - land.terrain->transform()->position();
    const int x = static_cast<int>(p.x) - side / 2, y = static_cast<int>(p.z) - side / 2;
    land.terrain->terrainData->SetHeights(x, y, rows);
    for (int j = 0; j < side; ++j)
      for (int k = 0; k < side; ++k) all[static_cast<size_t>(y + j) * RESOLUTION + (x + k)] = rows[j][k];
    land.collider->SetHeights(RESOLUTION, RESOLUTION, all, land.terrain->terrainData->size);
    land.Present();
  }
  state.counters["budget_ms"] = 16.7;
}

// A one-frame stroke from press to release: the undo record's two whole-heightmap snapshots.
void BM_StrokeEnds(benchmark::State& state) {
  Land land;
  fp::ActionHistory history;
  fp::TerrainHeightBrush brush;
  brush.terrain = land.editorTerrain;
  brush.history = &history;
  brush.SetSize(BRUSH_SIZE);
  brush.SetOperation(fp::TerrainHeightBrush::Operation::Raise);
  int64_t i = 0;
  for (auto _ : state) {
    const fp::Vector3 p = PointOfFrame(i++);
    brush.Frame(fp::TerrainBrushFrame{p, true, true, false, 1.0f / 60.0f});
    brush.Frame(fp::TerrainBrushFrame{p, true, false, false, 1.0f / 60.0f});
    land.Present();
    if (history.UndoCount() > 8) history = fp::ActionHistory();
  }
  state.counters["budget_ms"] = 16.7;
}

BENCHMARK(BM_BaselineEngineWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeEnds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
