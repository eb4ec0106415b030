#pragma once
// The editor object of a turret spawner: it shows the preview of its turret type.
#include <vector>

#include "editor/map_editor_object.h"
#include "editor/property_provider.h"
#include "modes/turret_spawner.h"

namespace fp {

class MeoTurretSpawner : public MapEditorObject, public IPropertyChangeNotify {
 public:
  template <class V>
  void Reflect(V& v) {
    v("turret", turret, ShowInMapEditor{1});
  }
  TurretSpawner::TurretSpawnType turret = TurretSpawner::TurretSpawnType::MachineGun;

  static MeoTurretSpawner* Create(Transform* parent);
  std::string GetCategoryName() const override { return "Turret Spawner"; }
  MapEditorObject* Clone() override;
  void Start() override;
  void OnPropertyChanged() override { UpdatePreview(); }
  GameObject* PreviewTemplate() const;

 private:
  void UpdatePreview();
  std::vector<Ref<GameObject>> previews_;
};

}  // namespace fp
