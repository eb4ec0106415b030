/*
 * Holds the level's materials as shared objects and looks them up by GUID with a linear search.
 * Entry and removal go by object identity, while the finders compare GUID text, so two different
 * objects with one GUID can both be in the list and the earlier one is found.
 */
#include "editor/material_list.h"

#include <algorithm>

#include "engine/runtime/log.h"

namespace fp {

namespace {
TextureAsset TableTexture(const std::string& file) { return AssetTable::FindTexture(&file); }
}  // namespace

std::shared_ptr<MapEditorMaterial> MaterialList::CreateDefaultMaterial() {
  auto m = std::make_shared<MapEditorMaterial>(this);
  m->SetAlbedoAsset(TableTexture(defaultAlbedoTexture));
  m->SetNormalAsset(TableTexture(defaultNormalTexture));
  // Added last, since Add logs an error for a material whose albedo is still empty.
  Add(m);
  return m;
}

void MaterialList::Add(const std::shared_ptr<MapEditorMaterial>& material) {
  if (!material) return;
  if (std::find(materials.begin(), materials.end(), material) != materials.end()) {
    Log::Error(std::string("Material already in list: ") + CLASS_NAME);
    return;
  }
  if (material->albedoAsset == TextureAsset::empty)
    Log::Error("Material texture not set! Loading this map will result in pink object and/or terrain. The material is most "
               "likely missing from the asset table. Material name: " +
               material->name);
  materials.push_back(material);
}

void MaterialList::AddRange(const std::vector<std::shared_ptr<MapEditorMaterial>>& list) {
  for (const auto& m : list) Add(m);
}

void MaterialList::Remove(const std::shared_ptr<MapEditorMaterial>& material) {
  auto it = std::find(materials.begin(), materials.end(), material);
  if (it == materials.end()) {
    Log::Error(std::string("Material not in list: ") + (material ? CLASS_NAME : ""));
    return;
  }
  // Others may still hold this shared object, so it is changed as well as taken out: they then see
  // the missing texture.
  material->name = "Removed";
  material->SetAlbedoAsset(TableTexture(missingAlbedoTexture));
  material->SetNormalAsset(TextureAsset::empty);
  // Searched again because `it` would be invalid if anything run by the setters had changed the
  // vector.
  materials.erase(std::find(materials.begin(), materials.end(), material));
}

std::shared_ptr<MapEditorMaterial> MaterialList::FindOrNull(const std::string& guid) const {
  for (const auto& m : materials)
    if (m->guid == guid) return m;
  return nullptr;
}

std::shared_ptr<MapEditorMaterial> MaterialList::FindOrCreate(const std::string& guid) {
  if (auto m = FindOrNull(guid)) return m;
  // Each call for an unknown GUID makes a separate placeholder.
  return std::make_shared<MapEditorMaterial>(this, "Missing material: " + guid);
}

}  // namespace fp
