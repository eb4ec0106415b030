#pragma once
// Turns a parsed map file into a playable match scene, one step per frame, inside the play scene
// "MapEditor-GameScene": the terrain and water, the placed objects (ten per step), spawners,
// avoidance boxes, capture points with their spawn points and neighbour links, cover points and
// stored navigation graphs. Everything goes under the scene's inactive `lateAwake` parent, which
// the end of construction activates so that every object starts in the same frame.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/asset_table.h"
#include "editor/i_scene_constructor.h"
#include "editor/map_descriptor_data_v1.h"

namespace fp {

class CapturePoint;
class GameObject;
class MapEditorGameAssistant;
class MaterialList;

class GameSceneConstructorV1 : public ISceneConstructor {
 public:
  explicit GameSceneConstructorV1(std::shared_ptr<const MapDescriptorDataV1> data);

  void StartSceneConstruction() override;
  std::optional<SceneConstructionProgress> Step() override;
  void EndSceneConstruction() override;

  const MapDescriptorDataV1& descriptorData() const { return *data_; }
  const std::unordered_map<PrefabAsset, std::vector<GameObject*>>& instancesByTemplate() const { return instances_; }
  // The templates in the order they were first placed (the baking order).
  const std::vector<PrefabAsset>& templateOrder() const { return order_; }

  // The placed-object batches: a batch ends after a placed object whose index is a multiple of
  // this.
  static constexpr int BATCH = 10;

 private:
  template <class Builder>
  friend std::optional<SceneConstructionProgress> SharedMapSceneStep(Builder& b, int& step);
  MapEditorGameAssistant* FindAssistant() const;
  void LoadMaterials();
  void LoadTerrain();
  bool PlaceNextBatch();  // true when every record is done
  void SpawnVehicles();
  void SpawnTurrets();
  void PlaceAvoidanceBoxes();
  void PlaceCapturePoints();
  void LinkNeighbours();
  void LoadCoverPoints();
  void LoadPathfinding();
  void FitPathfindingBoxes();
  void BakeMeshes();

  std::shared_ptr<const MapDescriptorDataV1> data_;
  std::unordered_map<PrefabAsset, std::vector<GameObject*>> instances_;
  std::vector<PrefabAsset> order_;
  MapEditorGameAssistant* assistant_ = nullptr;
  GameObject* lateAwake_ = nullptr;
  MaterialList* materialList_ = nullptr;
  std::vector<CapturePoint*> capturePoints_;
  int step_ = 0;
  size_t prefabIndex_ = 0;
  float lastPlacedReport_ = 0.05f;
};

}  // namespace fp
