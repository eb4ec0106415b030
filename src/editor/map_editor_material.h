#pragma once
// A level material: a named pair of textures (albedo and normal map) from the asset table, known
// by its own GUID, that terrain layers and shapes refer to. Shared by reference; its identity
// survives removal from its list and the undo of that.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/asset_table.h"

namespace fp {

class Material;
class MaterialList;
class TerrainLayer;
class Texture2D;

class MapEditorMaterial {
 public:
  // Raised after every change of a texture and after CopyFrom.
  struct TextureChanged {
    std::vector<std::function<void()>> handlers;
    void Invoke() const {
      for (const auto& h : std::vector<std::function<void()>>(handlers)) h();
    }
  };

  explicit MapEditorMaterial(MaterialList* list) : MapEditorMaterial(list, "New Material") {}
  MapEditorMaterial(MaterialList* list, std::string name);
  MapEditorMaterial(MaterialList* list, std::string name, std::string guid, TextureAsset albedo, TextureAsset normal);
  // From a terrain layer description: the asset table's entries for its textures, no list.
  explicit MapEditorMaterial(const TerrainLayer& layer);

  // A new 36-character lower-case hyphenated GUID text.
  static std::string NewGuid();

  std::shared_ptr<MapEditorMaterial> ShallowCopy() const { return std::make_shared<MapEditorMaterial>(*this); }
  void CopyFrom(const MapEditorMaterial& other);

  const TextureAsset& GetAlbedoAsset() const { return albedoAsset; }
  void SetAlbedoAsset(TextureAsset asset);
  const TextureAsset& GetNormalAsset() const { return normalAsset; }
  void SetNormalAsset(TextureAsset asset);
  // The albedo texture, or the list's missing texture without an albedo (none without a list).
  std::shared_ptr<Texture2D> GetAlbedoTexture() const;
  std::shared_ptr<Texture2D> GetNormalTexture() const;
  std::shared_ptr<TerrainLayer> GetSplatPrototype() const;
  // A copy of the base material with the textures set.
  std::shared_ptr<Material> GetMaterial(const Material& base) const;

  std::string guid;
  std::string name;
  std::shared_ptr<TextureChanged> onTextureChanged = std::make_shared<TextureChanged>();
  MaterialList* materialList = nullptr;
  TextureAsset albedoAsset;
  TextureAsset normalAsset;
};

// A texture file of the content folder loaded once and shared; null when it does not load.
std::shared_ptr<Texture2D> LoadContentTexture(const std::string& file);

}  // namespace fp
