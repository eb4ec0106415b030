#pragma once
// Rebuilds a level from a parsed map file as editable editor objects inside the editor scene,
// one step per frame: materials, terrain with the minimap and scenery cameras, placed objects ten
// per step, spawners, avoidance boxes, capture points with their spawn points, neighbour links and
// cover points. Everything goes under the scene's inactive `lateAwake` parent, which the end of
// construction activates so that every object starts in the same frame.
#include <memory>
#include <optional>
#include <vector>

#include "editor/i_scene_constructor.h"
#include "editor/map_descriptor_data_v1.h"
#include "editor/go_property_provider.h"

namespace fp {

class GameObject;
class MapEditor;
class MapEditorAssistant;
class MapEditorTerrain;
class MaterialList;
class MeoCapturePoint;

class EditorSceneConstructorV1 : public ISceneConstructor {
 public:
  explicit EditorSceneConstructorV1(std::shared_ptr<const MapDescriptorDataV1> data);

  void StartSceneConstruction() override;
  std::optional<SceneConstructionProgress> Step() override;
  void EndSceneConstruction() override;

  const MapDescriptorDataV1& descriptorData() const { return *data_; }
  const std::vector<MeoCapturePoint*>& capturePoints() const { return capturePoints_; }

  static constexpr int BATCH = 10;

 private:
  template <class Builder>
  friend std::optional<SceneConstructionProgress> SharedMapSceneStep(Builder& b, int& step);
  static MapEditorAssistant* FindAssistant();
  void LoadMaterials();
  void LoadTerrain();
  bool PlaceNextBatch();  // true when every record is done
  void SpawnVehicles();
  void SpawnTurrets();
  void PlaceAvoidanceBoxes();
  void PlaceCapturePoints();
  void LinkNeighbours();
  void LoadCoverPoints();

  std::shared_ptr<const MapDescriptorDataV1> data_;
  MapEditorAssistant* assistant_ = nullptr;
  MapEditor* editor_ = nullptr;
  MapEditorTerrain* terrain_ = nullptr;
  MaterialList* materialList_ = nullptr;
  GameObject* lateAwake_ = nullptr;
  GoPropertyProvider::DeserializeContext context_;
  std::vector<MeoCapturePoint*> capturePoints_;
  int step_ = 0;
  size_t prefabIndex_ = 0;
  float lastPlacedReport_ = 0.05f;
};

}  // namespace fp
