#pragma once
// The editor object of a spawn point; the map file writer puts it under its nearest capture point.
#include "editor/map_descriptor_data_v1.h"
#include "editor/map_editor_object.h"

namespace fp::descriptor_v1 {
FP_REFLECT_ENUM(MeoSpawnType, Normal, Contested)
}  // namespace fp::descriptor_v1

namespace fp {

class MeoSpawnPoint : public MapEditorObject {
 public:
  using SpawnType = descriptor_v1::MeoSpawnType;
  template <class V>
  void Reflect(V& v) {
    v("spawnType", spawnType, ShowInMapEditor{1});
  }
  SpawnType spawnType = SpawnType::Normal;

  static MeoSpawnPoint* Create(Transform* parent);
  std::string GetCategoryName() const override { return "Spawn Point"; }
  MapEditorObject* Clone() override;
};

}  // namespace fp
