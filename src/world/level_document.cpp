/*
 * Builds a level's objects from a JSON map document. Build reads and parses the text, then
 * BuildDocument walks its sections in a fixed order and hands each entry to a helper that creates
 * the object and its components. Small typed readers supply fallbacks for absent keys and throw on
 * wrong types. Those errors all end up in Build, which logs them and returns false.
 */
#include "world/level_document.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ai/cover_manager.h"
#include "ai/cover_placer.h"
#include "ai/custom_graph_cache.h"
#include "ai/pathfinding_box.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "modes/spawn_point.h"
#include "world/water_level.h"

namespace fp {
namespace {

using json = nlohmann::json;

// The document's own fault: which entry and why.
struct DocumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The fallback covers only an absent key; a present value of the wrong shape throws instead of
// being replaced.
Vector3 Vec(const json& j, const char* key, const Vector3& fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  // The array and size tests come first so that the element reads after them stay in range.
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw DocumentError(std::string("\"") + key + "\" must be three numbers");
  return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

float Num(const json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_number()) throw DocumentError(std::string("\"") + key + "\" must be a number");
  return j.at(key).get<float>();
}

// An empty string that is present is returned as it is, not replaced by the fallback.
std::string Text(const json& j, const char* key, const std::string& fallback) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_string()) throw DocumentError(std::string("\"") + key + "\" must be a text");
  return j.at(key).get<std::string>();
}

const json& List(const json& doc, const char* key) {
  // Static because the function returns a reference, which must outlive the call when the section
  // is absent.
  static const json empty = json::array();
  if (!doc.contains(key)) return empty;
  if (!doc.at(key).is_array()) throw DocumentError(std::string("\"") + key + "\" must be a list");
  return doc.at(key);
}

// Common start of the placed entries: checks that the entry is an object, then names and poses a
// new game object. The given name is only a default, and a missing position or rotation means
// zero.
GameObject* Placed(const json& e, const std::string& name) {
  if (!e.is_object()) throw DocumentError("an entry must be an object");
  GameObject* go = GameObject::Create(Text(e, "name", name));
  go->transform()->SetPositionAndRotation(Vec(e, "position", Vector3()), Quaternion::Euler(Vec(e, "rotation", Vector3())));
  return go;
}

void Box(const json& e) {
  GameObject* go = Placed(e, "box");
  // Read as a float, checked against the range and then truncated, so 3.7 becomes layer 3.
  float layer = Num(e, "layer", 0);
  if (layer < 0 || layer > 31) throw DocumentError("\"layer\" must be 0..31");
  go->SetLayer(static_cast<int>(layer));
  Vector3 size = Vec(e, "size", Vector3::one());
  // Every axis must be above zero; one zero or negative component rejects the entry.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) throw DocumentError("\"size\" must be positive");
  go->AddComponent<BoxCollider>()->SetSize(size);
  // The visible box: the unit cube scaled in a child, so the collider keeps its own size.
  GameObject* look = GameObject::Create(go->name() + " mesh");
  look->transform()->SetParent(go->transform(), false);
  look->transform()->SetLocalScale(size);
  look->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  look->AddComponent<MeshRenderer>();
}

// Matches the exact spelling, capitals included; "car" throws like any unknown type.
PathfindingBox::Type BoxType(const std::string& t) {
  if (t == "Infantry") return PathfindingBox::Type::Infantry;
  if (t == "Car") return PathfindingBox::Type::Car;
  if (t == "Boat") return PathfindingBox::Type::Boat;
  throw DocumentError("unknown path-finding box type \"" + t + "\"");
}

void NavBox(const json& e) {
  GameObject* go = Placed(e, "Pathfinding box");
  Vector3 size = Vec(e, "size", Vector3(100, 20, 100));
  // The box's extent is carried by the object's scale here, unlike Box, which leaves its object
  // unscaled and sizes the collider.
  go->transform()->SetLocalScale(size);
  auto* b = go->AddComponent<PathfindingBox>();
  b->type = BoxType(Text(e, "type", "Infantry"));
  // Passing the component's current value as fallback keeps its own default for a missing key, so
  // the defaults live in PathfindingBox alone. The same holds for the settings below.
  b->cellSize = Num(e, "cellSize", b->cellSize);
  b->characterRadius = Num(e, "characterRadius", b->characterRadius);
  b->climbHeight = Num(e, "climbHeight", b->climbHeight);
  b->maxSlope = Num(e, "maxSlope", b->maxSlope);
  b->coverPointSpacing = Num(e, "coverPointSpacing", b->coverPointSpacing);
  // Written as a negated comparison so that a NaN would be refused along with sizes that are too
  // small.
  if (!(b->cellSize >= 0.05f)) throw DocumentError("\"cellSize\" must be at least 0.05");
}

void BuildDocument(const json& doc, const std::string& folder) {
  if (!doc.is_object()) throw DocumentError("the document must be an object");
  // The key's presence creates the sea: "sea": {} gives one at height 0, while leaving the key out
  // gives none.
  if (doc.contains("sea")) {
    GameObject* sea = GameObject::Create("Sea");
    sea->transform()->SetPosition(Vector3(0, Num(doc.at("sea"), "height", 0), 0));
    sea->AddComponent<WaterLevel>();
  }
  for (const json& e : List(doc, "boxes")) Box(e);
  for (const json& e : List(doc, "spawnPoints")) {
    auto* sp = Placed(e, "Spawn point")->AddComponent<SpawnPoint>();
    // An entry without an owner gets -1; a fractional number is truncated.
    sp->owner = static_cast<int>(Num(e, "owner", -1));
  }
  for (const json& e : List(doc, "pathfindingBoxes")) NavBox(e);
  for (const json& e : List(doc, "relevantPoints")) {
    auto* rp = Placed(e, "Relevant Pathfinding Point")->AddComponent<PathfindingRelevantPoint>();
    std::string t = Text(e, "type", "Ground");
    // Checked before the choice below, which would otherwise turn a misspelt type into Ground.
    if (t != "Ground" && t != "Water") throw DocumentError("unknown relevant point type \"" + t + "\"");
    rp->type = t == "Water" ? PathfindingRelevantPoint::Type::Water : PathfindingRelevantPoint::Type::Ground;
  }

  // The managers are created after the sections above, so the level's boxes, spawn points and
  // relevant points already exist when these components are added.
  GameObject* pathfinding = GameObject::Create("Pathfinding");
  pathfinding->AddComponent<PathfindingManager>();
  pathfinding->AddComponent<CoverPlacer>();
  GameObject::Create("Cover Manager")->AddComponent<CoverManager>();
  // Optional: without the key, or with an empty text, no CustomGraphCache is added.
  std::string cache = Text(doc, "navigationCache", "");
  if (!cache.empty()) {
    // The cache name is relative to the document's own folder: "maps/a/level.json" with "nav.bin"
    // gives "maps/a/nav.bin". The cover point list's path is derived from that same path.
    std::string nav = folder + "/" + cache;
    pathfinding->AddComponent<CustomGraphCache>()->Load(nav, PathfindingManager::CoverPointListPath(nav),
                                                        PathfindingManager::MAX_GRAPH_CACHE_BYTES,
                                                        PathfindingManager::MAX_COVER_CACHE_BYTES);
  }
}

}  // namespace

// One catch covers file reading, JSON syntax errors and the document's own errors, since
// DocumentError and the JSON library's exceptions both derive from std::exception. The caller sees
// only true or false; the reason goes to the log with the path.
bool LevelDocument::Build(const std::string& path) {
  try {
    json doc = json::parse(File::ReadAllText(path));
    BuildDocument(doc, std::filesystem::path(path).parent_path().string());
    return true;
  } catch (const std::exception& e) {
    Log::Error("Map document " + path + ": " + e.what());
    return false;
  }
}

}  // namespace fp
