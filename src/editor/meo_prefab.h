#pragma once
// The editor object of a placed object template, known by the template's asset GUID. A template the
// asset table lacks shows the scene's placeholder and keeps its GUID, so it is saved back as it was
// loaded.
#include <string>

#include "editor/map_editor_object.h"

namespace fp {

class MeoPrefab : public MapEditorObject {
 public:
  static MeoPrefab* Create(const std::string& assetGuid, Transform* parent);
  std::string GetCategoryName() const override { return gameObject()->name(); }
  MapEditorObject* Clone() override;
  const std::string& GetAssetId() const { return assetId; }

  std::string assetId;
};

}  // namespace fp
