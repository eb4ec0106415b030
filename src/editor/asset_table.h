#pragma once
// The built-in asset table: every object template, material, terrain biome, texture and sound a
// level can place or name, keyed by GUID text. It is read once from the content documents
// "MapEditor/AssetTable.json" and "MapEditor/ReplacementTable.json" (retired GUIDs mapped to
// current ones, so old levels keep resolving); lookups of an unknown or absent id give the kind's
// empty value.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/asset_id.h"
#include "engine/math/color.h"

namespace fp {

class GameObject;

// A biome: what the land is made of and how high land and water are. Object templates are named
// by template name and made from the built-in templates when a container is populated.
struct TerrainBiomeData {
  std::string name;  // the asset's own name (the table path's last part)
  std::string nameOverride;
  std::string uuid;
  bool allowNewMaps = true;
  float waterLevel = 0.0f;
  float waterLevelScale = 0.0f;
  int terrainHeight = 300;
  std::string terrainGeneratorPrefab, pileTexturerPrefab, waterLevelPrefab, backdropPrefab;
  Color groundColor{0.35f, 0.55f, 0.25f, 1.0f};
  std::string GetDisplayName() const { return nameOverride.empty() ? name : nameOverride; }
  bool operator==(const TerrainBiomeData&) const = default;
};

// A render material of the table: its colour and its albedo texture file (content-relative).
struct MaterialData {
  std::string name;
  Color color{1, 1, 1, 1};
  std::string albedoTexture;
  bool operator==(const MaterialData&) const = default;
};

// The asset values. Each is an id, the table path and the object; `empty` has all three absent.
// A texture or sound object is its content-relative file, loaded by whoever uses it.
struct PrefabAsset {
  AssetId id;
  std::optional<std::string> path;
  GameObject* gameObject = nullptr;
  // The built-in template the entry names; `gameObject` is that template as loaded now (the
  // template store is emptied by an engine reset, so the table keeps names, not objects).
  std::string templateName;
  // False for a template tagged "Ingame Editor Dont Bake" (this engine has no level-of-detail
  // groups); not part of equality.
  bool canBakeMesh = false;
  static const PrefabAsset empty;
  bool HasValue() const { return *this != empty; }
  bool operator==(const PrefabAsset& o) const { return id == o.id && path == o.path && gameObject == o.gameObject; }
};

template <class Object>
struct AssetValue {
  AssetId id;
  std::optional<std::string> path;
  const Object* object = nullptr;
  bool HasValue() const { return id != AssetId::empty || path || object; }
  bool operator==(const AssetValue&) const = default;
};

struct MaterialAsset : AssetValue<MaterialData> {
  const MaterialData* material() const { return object; }
  static const MaterialAsset empty;
};
struct BiomeAsset : AssetValue<TerrainBiomeData> {
  const TerrainBiomeData* biome() const { return object; }
  static const BiomeAsset empty;
};
struct TextureAsset : AssetValue<std::string> {
  const std::string* texture() const { return object; }
  static const TextureAsset empty;
};
struct AudioAsset : AssetValue<std::string> {
  const std::string* audioClip() const { return object; }
  static const AudioAsset empty;
};

inline const PrefabAsset PrefabAsset::empty{};
inline const MaterialAsset MaterialAsset::empty{};
inline const BiomeAsset BiomeAsset::empty{};
inline const TextureAsset TextureAsset::empty{};
inline const AudioAsset AudioAsset::empty{};

// The packaged table record.
struct AssetTableData {
  struct Entry {
    std::string path, guid;
    // Exactly one slot is set.
    std::string gameObject;  // template name
    std::optional<MaterialData> material;
    std::optional<TerrainBiomeData> biome;
    std::string texture, audioClip;  // content-relative files
  };
  std::string comment;
  std::vector<Entry> entries;
  // Reads the document text; throws std::runtime_error naming the entry at fault (a missing
  // GUID, no slot or two slots set, a value of the wrong kind).
  static AssetTableData Parse(std::string_view text);
};

struct ReplacementTableData {
  struct Entry {
    std::string oldGuid, newGuid;
  };
  std::vector<Entry> entries;
  // Nothing for a text that is not such a table.
  static std::optional<ReplacementTableData> Parse(std::string_view text);
};

// The loaded table. Every map keeps insertion order: the table's entries, then the aliases.
class AssetTableInstance {
 public:
  // Throws std::runtime_error for a GUID given twice or an alias whose old GUID is present.
  AssetTableInstance(AssetTableData table, ReplacementTableData replacements);

  const AssetTableData& table() const { return table_; }
  const std::vector<PrefabAsset>& prefabs() const { return prefabs_; }
  const std::vector<MaterialAsset>& materials() const { return materials_; }
  const std::vector<BiomeAsset>& biomes() const { return biomes_; }
  const std::vector<TextureAsset>& textures() const { return textures_; }
  const std::vector<AudioAsset>& audioClips() const { return audioClips_; }
  // The value under the id, else the kind's empty value.
  template <class T>
  static const T& Find(const std::vector<T>& values, const std::map<std::string, size_t>& index, const AssetId& id) {
    if (id.guid) {
      auto it = index.find(*id.guid);
      if (it != index.end()) return values[it->second];
    }
    return T::empty;
  }
  const std::map<std::string, size_t>& prefabIndex() const { return prefabIndex_; }
  const std::map<std::string, size_t>& materialIndex() const { return materialIndex_; }
  const std::map<std::string, size_t>& biomeIndex() const { return biomeIndex_; }
  const std::map<std::string, size_t>& textureIndex() const { return textureIndex_; }
  const std::map<std::string, size_t>& audioIndex() const { return audioIndex_; }

 private:
  AssetTableData table_;
  ReplacementTableData replacements_;
  std::vector<PrefabAsset> prefabs_;
  std::vector<MaterialAsset> materials_;
  std::vector<BiomeAsset> biomes_;
  std::vector<TextureAsset> textures_;
  std::vector<AudioAsset> audioClips_;
  std::map<std::string, size_t> prefabIndex_, materialIndex_, biomeIndex_, textureIndex_, audioIndex_;
};

class AssetTable {
 public:
  static constexpr const char* TABLE_RESOURCE = "MapEditor/AssetTable";
  static constexpr const char* REPLACEMENT_RESOURCE = "MapEditor/ReplacementTable";

  // Makes the table on first use from the content folder. A missing table raises
  // "Unable to load asset table from resource: MapEditor/AssetTable" and nothing is kept, so the
  // next call tries again; a missing replacement table is a warning.
  static AssetTableInstance& GetInstance();
  // Replaces the loaded table (tests build their own); null forgets it.
  static void SetInstance(std::unique_ptr<AssetTableInstance> table);

  static PrefabAsset GetPrefab(const AssetId& id);
  static MaterialAsset GetMaterial(const AssetId& id);
  static BiomeAsset GetBiome(const AssetId& id);
  static TextureAsset GetTexture(const AssetId& id);
  // The first texture asset whose texture (its content file) is the given one.
  static TextureAsset FindTexture(const std::string* texture);
  static AudioAsset GetAudioClip(const AssetId& id);
  static std::vector<PrefabAsset> GetAllPrefabs();
  static std::vector<MaterialAsset> GetAllMaterials();
  static std::vector<BiomeAsset> GetAllBiomes();
  static std::vector<TextureAsset> GetAllTextures();
  static std::vector<AudioAsset> GetAllAudioClips();
};

}  // namespace fp

template <>
struct std::hash<fp::PrefabAsset> {
  size_t operator()(const fp::PrefabAsset& a) const noexcept {
    return std::hash<fp::AssetId>{}(a.id) ^ (std::hash<const void*>{}(a.gameObject) << 1);
  }
};
