/*
 * Turns two JSON documents into typed asset lists with a GUID index for each kind. Parsing checks
 * the asset table strictly and the replacement table leniently, then the instance's constructor
 * enters the assets and their aliases. The static lookups go through GetInstance, which loads the
 * table on first use and shares it from then on. Material, biome, texture and sound values point
 * into that table's entries, so they are valid only as long as it lives. Prefab values hold a
 * template name instead, resolved anew on each lookup.
 */
#include "editor/asset_table.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/game_content.h"
#include "engine/io/json_limits.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {

namespace {

using nlohmann::json;

// Holds the one shared table; null means not loaded yet, or forgotten through SetInstance.
std::unique_ptr<AssetTableInstance>& Loaded() {
  static std::unique_ptr<AssetTableInstance> table;
  return table;
}

// Gives nothing when the file can't be opened; an empty file gives an empty text, which then fails
// in the parser.
std::optional<std::string> ReadResource(const std::string& name) {
  std::ifstream in(Application::dataPath() + "/" + name + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Drops a leading UTF-8 byte order mark. Malformed text throws: the asset table's Parse lets that
// out, while the replacement table's Parse turns it into nothing.
json ParseJson(std::string_view text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF)
    text.remove_prefix(3);
  return json::parse(text.begin(), text.end());
}

// Absent and null both read as the empty text, which callers take as not given; any other kind of
// value throws.
std::string Text(const json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a text");
  return it->get<std::string>();
}

// Missing colour channels read as 0 and missing alpha as 1, so an object with only "r" at 1 is
// opaque red. A channel that is present but null throws.
Color ReadColor(const json& o, const std::string& where) {
  if (!o.is_object()) throw std::runtime_error(where + ": a colour must be an object");
  auto c = [&](const char* k, float d) {
    auto it = o.find(k);
    if (it == o.end()) return d;
    if (!it->is_number()) throw std::runtime_error(where + ": colour \"" + k + "\" must be a number");
    return it->get<float>();
  };
  return Color(c("r", 0), c("g", 0), c("b", 0), c("a", 1));
}

// "props/crate" gives "crate"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class T>
void Enter(std::vector<T>& values, std::map<std::string, size_t>& index, const std::string& guid, T value) {
  // The size before the push is the position the value is about to take, so the index must be
  // filled first. An existing key would not be overwritten; the constructor has already ruled out
  // repeated GUIDs.
  index.emplace(guid, values.size());
  values.push_back(std::move(value));
}

}  // namespace

AssetTableData AssetTableData::Parse(std::string_view text) {
  const json doc = ParseJson(text);
  if (!doc.is_object()) throw std::runtime_error("the asset table must be a JSON object");
  AssetTableData out;
  out.comment = Text(doc, "comment", "asset table");
  auto entries = doc.find("entries");
  if (entries == doc.end() || !entries->is_array()) throw std::runtime_error("the asset table has no \"entries\" array");
  for (size_t i = 0; i < entries->size(); ++i) {
    const json& e = (*entries)[i];
    const std::string where = "asset table entry " + std::to_string(i);
    if (!e.is_object()) throw std::runtime_error(where + " is not an object");
    Entry entry;
    entry.path = Text(e, "path", where);
    entry.guid = Text(e, "guid", where);
    const std::string named = where + " (" + entry.path + ")";
    if (entry.guid.empty()) throw std::runtime_error(named + " has no guid");
    // Counts the asset kinds this entry fills. Exactly one is allowed: an entry with both a
    // texture and an audioClip reaches 2 and is refused below.
    int slots = 0;
    entry.gameObject = Text(e, "gameObject", named);
    slots += !entry.gameObject.empty();
    if (auto m = e.find("material"); m != e.end() && !m->is_null()) {
      if (!m->is_object()) throw std::runtime_error(named + ": \"material\" must be an object");
      MaterialData data;
      data.name = LastPart(entry.path);
      if (auto c = m->find("color"); c != m->end()) data.color = ReadColor(*c, named);
      data.albedoTexture = Text(*m, "albedoTexture", named);
      entry.material = data;
      ++slots;
    }
    if (auto b = e.find("biome"); b != e.end() && !b->is_null()) {
      if (!b->is_object()) throw std::runtime_error(named + ": \"biome\" must be an object");
      TerrainBiomeData biome;
      biome.name = LastPart(entry.path);
      biome.nameOverride = Text(*b, "nameOverride", named);
      biome.uuid = Text(*b, "uuid", named);
      // These defaults apply when the key is absent and match the initialisers of
      // TerrainBiomeData; keep the two in step.
      biome.allowNewMaps = b->value("allowNewMaps", true);
      biome.waterLevel = b->value("waterLevel", 0.0f);
      biome.waterLevelScale = b->value("waterLevelScale", 0.0f);
      biome.terrainHeight = b->value("terrainHeight", 300);
      biome.terrainGeneratorPrefab = Text(*b, "terrainGeneratorPrefab", named);
      biome.pileTexturerPrefab = Text(*b, "pileTexturerPrefab", named);
      biome.waterLevelPrefab = Text(*b, "waterLevelPrefab", named);
      biome.backdropPrefab = Text(*b, "backdropPrefab", named);
      if (auto c = b->find("groundColor"); c != b->end()) biome.groundColor = ReadColor(*c, named);
      if (biome.terrainHeight <= 0) throw std::runtime_error(named + ": the biome's terrainHeight must be above 0");
      entry.biome = biome;
      ++slots;
    }
    entry.texture = Text(e, "texture", named);
    slots += !entry.texture.empty();
    entry.audioClip = Text(e, "audioClip", named);
    slots += !entry.audioClip.empty();
    if (slots == 0) throw std::runtime_error(named + " names no asset");
    if (slots > 1) throw std::runtime_error(named + " names more than one asset");
    out.entries.push_back(std::move(entry));
  }
  return out;
}

std::optional<ReplacementTableData> ReplacementTableData::Parse(std::string_view text) {
  json doc;
  try {
    doc = ParseJson(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!doc.is_object()) return std::nullopt;
  ReplacementTableData out;
  auto entries = doc.find("entries");
  // A document without "entries" is a valid, empty table, unlike one whose "entries" is not an
  // array.
  if (entries == doc.end()) return out;
  if (!entries->is_array()) return std::nullopt;
  for (const json& e : *entries) {
    if (!e.is_object()) return std::nullopt;
    Entry entry;
    if (auto o = e.find("old"); o != e.end() && o->is_string()) entry.oldGuid = o->get<std::string>();
    if (auto n = e.find("new"); n != e.end() && n->is_string()) entry.newGuid = n->get<std::string>();
    out.entries.push_back(std::move(entry));
  }
  return out;
}

AssetTableInstance::AssetTableInstance(AssetTableData table, ReplacementTableData replacements)
    : table_(std::move(table)), replacements_(std::move(replacements)) {
  // Every entry under its GUID, then under each alias whose new GUID is known by then.
  std::vector<std::pair<std::string, const AssetTableData::Entry*>> byId;
  // Maps each GUID or alias to its entry and catches repeats, while byId keeps the order in which
  // they were added. Both point into table_, as do the asset values built below, so its entries
  // must not be moved or changed afterwards.
  std::map<std::string, const AssetTableData::Entry*> seen;
  for (const auto& e : table_.entries) {
    if (!seen.emplace(e.guid, &e).second) throw std::runtime_error("The asset table holds the guid " + e.guid + " twice");
    byId.emplace_back(e.guid, &e);
  }
  for (const auto& r : replacements_.entries) {
    // Aliases resolve in document order, and one may lead to an earlier one. With B in the table,
    // A to B followed by X to A makes both A and X reach B's entry; in the reverse order X is
    // skipped, because A is not known yet.
    auto it = seen.find(r.newGuid);
    if (it == seen.end()) continue;
    if (!seen.emplace(r.oldGuid, it->second).second)
      throw std::runtime_error("The asset replacement table maps " + r.oldGuid + ", which the asset table already holds");
    byId.emplace_back(r.oldGuid, it->second);
  }
  for (const auto& [guid, e] : byId)
    if (!e->gameObject.empty()) {
      // The id is the GUID used as key, so a lookup by a retired GUID returns a value that carries
      // the retired one. It compares unequal to the value under the current GUID, though both name
      // the same template.
      PrefabAsset a;
      a.id = AssetId{guid};
      a.path = e->path;
      a.templateName = e->gameObject;
      Enter(prefabs_, prefabIndex_, guid, std::move(a));
    }
  for (const auto& [guid, e] : byId)
    if (e->material) Enter(materials_, materialIndex_, guid, MaterialAsset{{AssetId{guid}, e->path, &*e->material}});
  for (const auto& [guid, e] : byId)
    if (e->biome) Enter(biomes_, biomeIndex_, guid, BiomeAsset{{AssetId{guid}, e->path, &*e->biome}});
  for (const auto& [guid, e] : byId)
    if (!e->texture.empty()) Enter(textures_, textureIndex_, guid, TextureAsset{{AssetId{guid}, e->path, &e->texture}});
  for (const auto& [guid, e] : byId)
    if (!e->audioClip.empty()) Enter(audioClips_, audioIndex_, guid, AudioAsset{{AssetId{guid}, e->path, &e->audioClip}});
}

AssetTableInstance& AssetTable::GetInstance() {
  std::unique_ptr<AssetTableInstance>& table = Loaded();
  if (table) return *table;
  const std::optional<std::string> text = ReadResource(TABLE_RESOURCE);
  if (!text) throw std::runtime_error(std::string("Unable to load asset table from resource: ") + TABLE_RESOURCE);
  AssetTableData data;
  try {
    data = AssetTableData::Parse(*text);
  } catch (const std::exception& e) {
    // Puts the document's path in front of the parser's message, which names only the entry.
    throw std::runtime_error(Application::dataPath() + "/" + TABLE_RESOURCE + ".json: " + e.what());
  }
  std::optional<ReplacementTableData> replacements;
  if (const std::optional<std::string> r = ReadResource(REPLACEMENT_RESOURCE)) replacements = ReplacementTableData::Parse(*r);
  // Reached both when the document is missing and when it can't be read as a table. Loading goes
  // on without aliases, so only retired GUIDs fail to resolve.
  if (!replacements) {
    Log::Warning(std::string("Unable to load asset replacement table from resource: ") + REPLACEMENT_RESOURCE);
    replacements.emplace();
  }
  // Stored as the last step: the constructor may still throw on repeated GUIDs, and the shared
  // slot then stays null.
  table = std::make_unique<AssetTableInstance>(std::move(data), std::move(*replacements));
  return *table;
}

// Destroys the previous table, so references from GetInstance and object pointers in values handed
// out earlier end here.
void AssetTable::SetInstance(std::unique_ptr<AssetTableInstance> table) { Loaded() = std::move(table); }

namespace {
// Works on a copy, so the table's own value keeps a null gameObject and no template pointer
// outlives a reset there. The empty value has no template name and passes through unchanged.
PrefabAsset Resolve(PrefabAsset a) {
  if (a.templateName.empty()) return a;
  a.gameObject = GameContent::Template(a.templateName);
  // A template that can't be found leaves gameObject null and counts as not bakeable.
  a.canBakeMesh = a.gameObject && !a.gameObject->CompareTag("Ingame Editor Dont Bake");
  return a;
}
}  // namespace

PrefabAsset AssetTable::GetPrefab(const AssetId& id) {
  AssetTableInstance& t = GetInstance();
  return Resolve(AssetTableInstance::Find(t.prefabs(), t.prefabIndex(), id));
}
MaterialAsset AssetTable::GetMaterial(const AssetId& id) {
  AssetTableInstance& t = GetInstance();
  return AssetTableInstance::Find(t.materials(), t.materialIndex(), id);
}
BiomeAsset AssetTable::GetBiome(const AssetId& id) {
  AssetTableInstance& t = GetInstance();
  return AssetTableInstance::Find(t.biomes(), t.biomeIndex(), id);
}
TextureAsset AssetTable::GetTexture(const AssetId& id) {
  AssetTableInstance& t = GetInstance();
  return AssetTableInstance::Find(t.textures(), t.textureIndex(), id);
}
TextureAsset AssetTable::FindTexture(const std::string* texture) {
  if (!texture) return TextureAsset::empty;
  // Compares the file text, not the pointer, so a string from elsewhere matches too. The table's
  // own entries come before the aliases, so the result carries a current GUID rather than a
  // retired one.
  for (const TextureAsset& a : GetInstance().textures())
    if (a.object && *a.object == *texture) return a;
  return TextureAsset::empty;
}
AudioAsset AssetTable::GetAudioClip(const AssetId& id) {
  AssetTableInstance& t = GetInstance();
  return AssetTableInstance::Find(t.audioClips(), t.audioIndex(), id);
}
// Aliases are listed too, so one template can appear several times under different ids.
std::vector<PrefabAsset> AssetTable::GetAllPrefabs() {
  std::vector<PrefabAsset> out;
  for (const PrefabAsset& a : GetInstance().prefabs()) out.push_back(Resolve(a));
  return out;
}
// Returns a copy of the list, but the object pointers inside still lead into the shared table.
std::vector<MaterialAsset> AssetTable::GetAllMaterials() { return GetInstance().materials(); }
std::vector<BiomeAsset> AssetTable::GetAllBiomes() { return GetInstance().biomes(); }
std::vector<TextureAsset> AssetTable::GetAllTextures() { return GetInstance().textures(); }
std::vector<AudioAsset> AssetTable::GetAllAudioClips() { return GetInstance().audioClips(); }

}  // namespace fp
