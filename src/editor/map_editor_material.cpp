/*
 * Turns a material's two asset entries into textures, terrain layers and render materials on
 * demand, keeping none of the results in the material. Texture files are read through
 * LoadContentTexture, whose shared cache holds weak references, so a file is read again once its
 * last user has let go of it. The setters and CopyFrom assign first and raise onTextureChanged
 * last, so handlers that read the material see its new state.
 */
#include "editor/map_editor_material.h"

#include <cstdio>
#include <map>
#include <random>

#include "editor/material_list.h"
#include "engine/io/file.h"
#include "engine/render/material.h"
#include "engine/render/terrain.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {

std::shared_ptr<Texture2D> LoadContentTexture(const std::string& file) {
  if (file.empty()) return nullptr;
  static std::map<std::string, std::weak_ptr<Texture2D>> cache;
  // A new or expired entry locks to null and falls through to loading. A failed load stores
  // nothing, so the next call tries the file again.
  if (auto t = cache[file].lock()) return t;
  try {
    auto t = std::make_shared<Texture2D>(2, 2);
    t->SetName(file);
    if (!t->LoadImage(File::ReadAllBytes(Application::dataPath() + "/" + file))) return nullptr;
    cache[file] = t;
    return t;
  } catch (const std::exception& e) {
    Log::Warning("The texture " + file + " does not load: " + e.what());
    return nullptr;
  }
}

std::string MapEditorMaterial::NewGuid() {
  static std::mt19937_64 random{std::random_device{}()};
  const uint64_t a = random(), b = random();
  char text[37];
  // The fixed 4 and the 0x8000 bit mark a random (version 4) UUID: the fourth group runs from 8000
  // to bfff. The groups of 8, 4, 4, 4 and 12 digits with four hyphens make 36 characters, and the
  // 37th place holds the terminator.
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32), static_cast<unsigned>((a >> 16) & 0xFFFF),
                static_cast<unsigned>(a & 0xFFF), static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return text;
}

MapEditorMaterial::MapEditorMaterial(MaterialList* list, std::string n) : guid(NewGuid()), name(std::move(n)), materialList(list) {}

MapEditorMaterial::MapEditorMaterial(MaterialList* list, std::string n, std::string g, TextureAsset albedo, TextureAsset normal)
    : guid(std::move(g)), name(std::move(n)), materialList(list), albedoAsset(std::move(albedo)), normalAsset(std::move(normal)) {}

MapEditorMaterial::MapEditorMaterial(const TerrainLayer& layer) : guid(NewGuid()) {
  const std::string albedo = layer.diffuseTexture ? layer.diffuseTexture->name() : std::string();
  const std::string normal = layer.normalMapTexture ? layer.normalMapTexture->name() : std::string();
  name = albedo;
  albedoAsset = AssetTable::FindTexture(&albedo);
  normalAsset = AssetTable::FindTexture(&normal);
}

void MapEditorMaterial::CopyFrom(const MapEditorMaterial& other) {
  guid = other.guid;
  name = other.name;
  // This shares the other's handler list instead of copying it, so the Invoke below reaches the
  // handlers registered there, and a later change to either material notifies the same list.
  onTextureChanged = other.onTextureChanged;
  materialList = other.materialList;
  albedoAsset = other.albedoAsset;
  normalAsset = other.normalAsset;
  onTextureChanged->Invoke();
}

void MapEditorMaterial::SetAlbedoAsset(TextureAsset asset) {
  albedoAsset = std::move(asset);
  onTextureChanged->Invoke();
}

void MapEditorMaterial::SetNormalAsset(TextureAsset asset) {
  normalAsset = std::move(asset);
  onTextureChanged->Invoke();
}

std::shared_ptr<Texture2D> MapEditorMaterial::GetAlbedoTexture() const {
  // The missing texture stands in for an empty asset; an asset that is not empty but has no
  // texture path gives null instead.
  if (albedoAsset == TextureAsset::empty) return materialList ? LoadContentTexture(materialList->missingAlbedoTexture) : nullptr;
  return albedoAsset.texture() ? LoadContentTexture(*albedoAsset.texture()) : nullptr;
}

std::shared_ptr<Texture2D> MapEditorMaterial::GetNormalTexture() const {
  return normalAsset.texture() ? LoadContentTexture(*normalAsset.texture()) : nullptr;
}

std::shared_ptr<TerrainLayer> MapEditorMaterial::GetSplatPrototype() const {
  auto layer = std::make_shared<TerrainLayer>();
  layer->diffuseTexture = GetAlbedoTexture();
  layer->normalMapTexture = GetNormalTexture();
  return layer;
}

std::shared_ptr<Material> MapEditorMaterial::GetMaterial(const Material& base) const {
  auto m = std::make_shared<Material>(base);
  // An empty asset leaves the base material's own texture in its slot, so the list's missing
  // texture is not used here.
  if (albedoAsset != TextureAsset::empty) m->SetTexture("_MainTex", GetAlbedoTexture());
  if (normalAsset != TextureAsset::empty) m->SetTexture("_BumpMap", GetNormalTexture());
  return m;
}

}  // namespace fp
