#pragma once
// The editor object of a vehicle spawner: it shows the preview of its vehicle type resting on the
// ground and keeps the height the vehicle is raised by when it spawns.
#include <vector>

#include "editor/map_editor_object.h"
#include "editor/property_provider.h"
#include "modes/vehicle_spawner.h"

namespace fp {

class MeoVehicleSpawner : public MapEditorObject, public IPropertyChangeNotify {
 public:
  template <class V>
  void Reflect(V& v) {
    v("vehicle", vehicle, ShowInMapEditor{1});
    v("respawn", respawn, ShowInMapEditor{2});
    v("spawnTime", spawnTime, ShowInMapEditor{3}, Range{0, 60});
  }
  VehicleSpawner::VehicleSpawnType vehicle = VehicleSpawner::VehicleSpawnType::Jeep;
  VehicleSpawner::RespawnType respawn = VehicleSpawner::RespawnType::AfterDestroyed;
  float spawnTime = 16.0f;

  static MeoVehicleSpawner* Create(Transform* parent);
  std::string GetCategoryName() const override { return "Vehicle Spawner"; }
  MapEditorObject* Clone() override;
  void Start() override;
  void OnPropertyChanged() override { UpdatePreview(); }
  float GetSpawnHeight() const { return spawnHeight_; }
  // The template shown for the current type: the assistant's entry, else the scene's placeholder.
  GameObject* PreviewTemplate() const;

 private:
  void UpdatePreview();
  std::vector<Ref<GameObject>> previews_;
  float spawnHeight_ = 0.0f;
};

}  // namespace fp
