#pragma once
// The building steps the editor's and the game's scene builders share, in their order, each with
// the report the builder gives once it is done: materials, terrain, placed objects (in batches, so
// that step repeats until the last batch), vehicles, turrets, avoidance boxes, capture points, their
// links, cover points. The builder's own first step leads in with step 1; after cover points it
// goes on at step 10 (its own steps, or the end).
#include <optional>

#include "editor/i_scene_constructor.h"

namespace fp {

class PathfindingManager;
namespace descriptor_v1 {
struct CoverPointsDataV1;
}

// Reads a map file's cover points into the scene's path-finding manager; `sceneKind` names the
// scene in the error when it has no manager. A blob that does not decode is an invalid map.
void LoadMapCoverPoints(PathfindingManager* pm, const descriptor_v1::CoverPointsDataV1& coverPoints,
                        const char* sceneKind);

template <class Builder>
std::optional<SceneConstructionProgress> SharedMapSceneStep(Builder& b, int& step) {
  switch (step) {
    case 1:
      b.LoadMaterials();
      step = 2;
      return SceneConstructionProgress("Loading terrain", 0.04f);
    case 2:
      b.LoadTerrain();
      step = 3;
      return SceneConstructionProgress("Loading prefabs", 0.05f);
    case 3:
      if (!b.PlaceNextBatch()) return SceneConstructionProgress("Loading prefabs", b.lastPlacedReport_);
      step = 4;
      return SceneConstructionProgress("Spawning vehicles", 0.85f);
    case 4:
      b.SpawnVehicles();
      step = 5;
      return SceneConstructionProgress("Spawning turrets", 0.86f);
    case 5:
      b.SpawnTurrets();
      step = 6;
      return SceneConstructionProgress("Avoiding boxes", 0.87f);
    case 6:
      b.PlaceAvoidanceBoxes();
      step = 7;
      return SceneConstructionProgress("Placing capture points", 0.88f);
    case 7:
      b.PlaceCapturePoints();
      step = 8;
      return SceneConstructionProgress("Finding neighbours", 0.87f);
    case 8:
      b.LinkNeighbours();
      step = 9;
      return SceneConstructionProgress("Loading covers", 0.89f);
    case 9:
      b.LoadCoverPoints();
      step = 10;
      return std::nullopt;  // the builder reports what comes next
    default:
      return std::nullopt;
  }
}

}  // namespace fp
