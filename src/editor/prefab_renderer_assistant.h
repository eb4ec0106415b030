/*
 * Tells a PrefabRenderer which renderer to switch between its normal and preview materials.
 */
#pragma once
#include "editor/i_allow_in_prefab_renderer.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/renderer.h"

namespace fp {

class Material;

class PrefabRendererAssistant : public MonoBehaviour, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("meshRenderer", meshRenderer);
  }
  // When the material for the current look is null, PrefabRenderer disables meshRenderer.
  std::shared_ptr<Material> previewMaterial;
  std::shared_ptr<Material> defaultMaterial;
  Ref<MeshRenderer> meshRenderer;
};

}  // namespace fp
