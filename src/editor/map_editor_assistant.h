#pragma once
// The editor scene's fixed references, read by the editor scene builders and the controller: the
// parent `lateAwake` whose objects wake only once the level is complete, path finding with the
// level's land and water boxes, the minimap camera, time of day and colour grading, the UI event
// system, the game mode a level is played with from the editor, the placeholder for an object
// template the asset table lacks, and the rendering templates of the editor objects.
#include "ai/pathfinding_box.h"
#include "ai/pathfinding_manager.h"
#include "core/singleton_component.h"
#include "editor/asset_id.h"
#include "editor/asset_table.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/event_system.h"
#include "frontend/minimap_camera.h"
#include "modes/game_mode_base.h"
#include "world/level_color_grading.h"
#include "world/time_of_day.h"

namespace fp {

class MapEditor;

class MapEditorAssistant : public SingletonComponent<MapEditorAssistant, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("lateAwake", lateAwake);
    v("pathfindingManager", pathfindingManager);
    v("minimapCamera", minimapCamera);
    v("pathfindingBoxLand", pathfindingBoxLand);
    v("pathfindingBoxWater", pathfindingBoxWater);
    v("timeOfDay", timeOfDay);
    v("eventSystem", eventSystem);
    v("defaultGameMode", defaultGameMode);
    v("colorGrading", colorGrading);
    v("missingPrefab", missingPrefab);
    v("capturePointRenderingPrefab", capturePointRenderingPrefab);
    v("spawnPointRenderingPrefab", spawnPointRenderingPrefab);
    v("vehicleSpawnRenderingPrefab", vehicleSpawnRenderingPrefab);
    v("turretSpawnRenderingPrefab", turretSpawnRenderingPrefab);
    v("avoidanceBoxRenderingPrefab", avoidanceBoxRenderingPrefab);
    v("sceneryCameraRenderingPrefab", sceneryCameraRenderingPrefab);
  }


  // The template of the GUID in the asset table, else `missingPrefab`; the second form also
  // hands back the table's entry (empty when it has none).
  GameObject* GetPrefab(const AssetId& id) const;
  GameObject* GetPrefab(const AssetId& id, PrefabAsset& found) const;

  Ref<GameObject> lateAwake;
  Ref<PathfindingManager> pathfindingManager;
  Ref<MinimapCamera> minimapCamera;
  Ref<PathfindingBox> pathfindingBoxLand, pathfindingBoxWater;
  Ref<TimeOfDay> timeOfDay;
  Ref<EventSystem> eventSystem;
  Ref<GameModeBase> defaultGameMode;
  Ref<LevelColorGrading> colorGrading;
  Ref<GameObject> missingPrefab;
  Ref<GameObject> capturePointRenderingPrefab, spawnPointRenderingPrefab, vehicleSpawnRenderingPrefab, turretSpawnRenderingPrefab,
      avoidanceBoxRenderingPrefab, sceneryCameraRenderingPrefab;
};

}  // namespace fp
