#pragma once
// An object template's editor helper: says whether the template itself is placed (with an optional
// rendering for the editor) or a copy, and which of its components is editable.
#include <string>

#include "editor/meo_assistant.h"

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

}  // namespace fp
