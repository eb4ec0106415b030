// A placed template's primitive whose look a level material may replace: without a material the
// mesh renderer shows the template's own base material, with one the level material's textures
// over that base; it follows the material's texture changes.
#pragma once

#include <memory>

#include "editor/i_allow_in_prefab_renderer.h"
#include "editor/property_provider.h"
#include "engine/object/component.h"

namespace fp {

class Material;
class MapEditorMaterial;

class MePrimitiveObject : public MonoBehaviour, public IPropertyChangeNotify, public IAllowInPrefabRenderer {
 public:
  // The level material is kept by reference to the level's list and the base material is set on
  // the template: neither is a plain value of the reflection list.
  template <class V>
  void Reflect(V&) {}
  ~MePrimitiveObject() override;

  std::shared_ptr<MapEditorMaterial> material;  // none: the base material
  std::shared_ptr<Material> baseMaterial;

  void Awake() override { Apply(); }
  void OnPropertyChanged() override { Apply(); }
  // Gives the object's mesh renderer the base material, or the level material built over it
  // (and listens to that material's texture changes, once).
  void Apply();
  // Whether a primitive object of the scene shows the level material.
  static bool IsMaterialInUse(const MapEditorMaterial* m);

 private:
  void Unsubscribe();
  std::shared_ptr<MapEditorMaterial> subscribed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fp
