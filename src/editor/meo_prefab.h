#pragma once
// The editor object of a placed object template, known by the template's asset GUID. A template
// the asset table lacks shows the scene's placeholder and keeps its GUID, so it is saved back as
// it was loaded. A template's MeoPrefabAssistant says whether the template itself is placed (with
// an optional rendering for the editor) or a copy, and which of its components is editable.
#include <string>

#include "editor/map_editor_object.h"

namespace fp {

class MeoPrefabAssistant : public MeoAssistant {
 public:
  template <class V>
  void Reflect(V& v) {
    v("serializedObject", serializedObject);
    v("instantiatePrefab", instantiatePrefab);
    v("inEditorRendering", inEditorRendering);
    v("previewTexture", previewTexture);
  }
  Ref<Component> serializedObject;
  bool instantiatePrefab = false;
  Ref<GameObject> inEditorRendering;
  // A content-relative picture the asset browser shows instead of rendering one.
  std::string previewTexture;
};

class MeoPrefab : public MapEditorObject {
 public:
  static MeoPrefab* Create(const std::string& assetGuid, Transform* parent);
  std::string GetCategoryName() const override { return gameObject()->name(); }
  MapEditorObject* Clone() override;
  const std::string& GetAssetId() const { return assetId; }

  std::string assetId;
};

}  // namespace fp
