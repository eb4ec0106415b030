#pragma once
// The level's library of materials, in the order added. The game and editor scene builders fill
// it from the map file; terrain layers and shapes find their materials in it by GUID.
#include <memory>
#include <string>
#include <vector>

#include "editor/map_editor_material.h"
#include "engine/object/component.h"

namespace fp {

class MaterialList : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("defaultAlbedoTexture", defaultAlbedoTexture);
    v("defaultNormalTexture", defaultNormalTexture);
    v("missingAlbedoTexture", missingAlbedoTexture);
  }

  // Content-relative texture files (scene data).
  std::string defaultAlbedoTexture, defaultNormalTexture, missingAlbedoTexture;
  std::vector<std::shared_ptr<MapEditorMaterial>> materials;

  std::shared_ptr<MapEditorMaterial> CreateDefaultMaterial();
  // Logs "Material already in list: ..." and changes nothing for a material already there; a
  // material without albedo is logged and added all the same.
  void Add(const std::shared_ptr<MapEditorMaterial>& material);
  void AddRange(const std::vector<std::shared_ptr<MapEditorMaterial>>& list);
  // Renames the material "Removed", gives it the missing texture and no normal map, and takes it
  // out; a material not in the list is logged.
  void Remove(const std::shared_ptr<MapEditorMaterial>& material);
  void Clear() { materials.clear(); }
  std::shared_ptr<MapEditorMaterial> FindOrNull(const std::string& guid) const;
  // The material, or a new placeholder "Missing material: " + guid (not added to the list).
  std::shared_ptr<MapEditorMaterial> FindOrCreate(const std::string& guid);

  static constexpr const char* CLASS_NAME = "MapEditor.MapEditorMaterial";
};

}  // namespace fp
