#pragma once
// The play scene of map files ("MapEditor-GameScene") names with this component everything the
// game scene builder fills: the land, the neighbour links, path finding, the cameras, time of day
// and colour grading, the templates of capture points and spawners, and the inactive parent
// `lateAwake` under which every created object waits until the whole level is built.
#include <vector>

#include "ai/pathfinding_box.h"
#include "ai/pathfinding_manager.h"
#include "editor/biome_container.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "frontend/minimap_camera.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "player/scenery_camera.h"
#include "world/level_color_grading.h"
#include "world/time_of_day.h"

namespace fp {

class MapEditorGameAssistant : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("lateAwake", lateAwake);
    v("biomeContainer", biomeContainer);
    v("neighbourManager", neighbourManager);
    v("pathfindingManager", pathfindingManager);
    v("minimapCamera", minimapCamera);
    v("sceneryCamera", sceneryCamera);
    v("timeOfDay", timeOfDay);
    v("colorGrading", colorGrading);
    v("capturePointPrefab", capturePointPrefab);
    v("vehicleSpawnerPrefab", vehicleSpawnerPrefab);
    v("turretSpawnerPrefab", turretSpawnerPrefab);
    v("pathfindingBoxes", pathfindingBoxes);
    v("playAreaMargin", playAreaMargin);
  }

  Ref<GameObject> lateAwake;
  Ref<BiomeContainer> biomeContainer;
  Ref<SpawnPointNeighborManager> neighbourManager;
  Ref<PathfindingManager> pathfindingManager;
  Ref<MinimapCamera> minimapCamera;
  Ref<SceneryCamera> sceneryCamera;
  Ref<TimeOfDay> timeOfDay;
  Ref<LevelColorGrading> colorGrading;
  Ref<GameObject> capturePointPrefab;
  Ref<GameObject> vehicleSpawnerPrefab;
  Ref<GameObject> turretSpawnerPrefab;
  // The navigation volumes (one per graph kind). A map file stores none, so the builder fits
  // them to the level's play area: everything placed, plus this margin, within the terrain.
  std::vector<Ref<PathfindingBox>> pathfindingBoxes;
  float playAreaMargin = 40.0f;
};

}  // namespace fp
