#pragma once
// Typed values a mod author hands to scripts by string id: numbers, texts, vectors, rotations,
// pictures, sounds, materials, scene objects, soldier skins and weapon entries. Ids compare without
// regard to letter case; a series of values is given as ids with a trailing index ("ammo1",
// "ammo2" ...) and read back as one array. The container refers to its objects, never owns them.
// The entry types stay here: thin variants of one base, used only as the container's members.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class ActorSkin;
class AudioClip;
class Material;
class Texture2D;
class WeaponEntry;
struct Sprite;

class DataEntryBase {
 public:
  static constexpr const char* TYPE_NAME = "DataEntryBase";
  std::string id;
  // The hash of the lower-cased id, made on first use (-1: not yet).
  int32_t idHash = -1;

  static int32_t IdToHash(std::string_view id);
  static std::string LowerId(std::string_view id);
  // Whether the entry's id is the one given (its lower-cased form and hash): the hash is a quick
  // test only, the ids themselves decide, so two ids whose hashes meet never stand for each other.
  bool MatchesId(int32_t hash, std::string_view lowerId);
  void GenerateHash() { idHash = IdToHash(id); }

  template <class V>
  void Reflect(V& v) {
    v("id", id);
  }
};

template <class T>
class DataEntry : public DataEntryBase {
 public:
  T value{};
  template <class V>
  void Reflect(V& v) {
    DataEntryBase::Reflect(v);
    v("value", value);
  }
};

// Entries whose objects come from code, not from documents: only the id is listed.
template <class T>
class ObjectDataEntry : public DataEntryBase {
 public:
  T value{};
};

struct BoolEntry : DataEntry<bool> { static constexpr const char* TYPE_NAME = "BoolEntry"; };
struct IntEntry : DataEntry<int> { static constexpr const char* TYPE_NAME = "IntEntry"; };
struct FloatEntry : DataEntry<float> { static constexpr const char* TYPE_NAME = "FloatEntry"; };
struct StringEntry : DataEntry<std::string> { static constexpr const char* TYPE_NAME = "StringEntry"; };
struct VectorEntry : DataEntry<Vector3> { static constexpr const char* TYPE_NAME = "VectorEntry"; };
struct RotationEntry : DataEntry<Quaternion> { static constexpr const char* TYPE_NAME = "RotationEntry"; };
struct SceneObjectEntry : DataEntry<Ref<GameObject>> { static constexpr const char* TYPE_NAME = "SceneObjectEntry"; };
struct WeaponEntryEntry : DataEntry<std::shared_ptr<WeaponEntry>> {
  static constexpr const char* TYPE_NAME = "WeaponEntryEntry";
};
struct TextureEntry : ObjectDataEntry<std::shared_ptr<Texture2D>> { static constexpr const char* TYPE_NAME = "TextureEntry"; };
struct SpriteEntry : ObjectDataEntry<std::shared_ptr<Sprite>> { static constexpr const char* TYPE_NAME = "SpriteEntry"; };
struct AudioClipEntry : ObjectDataEntry<std::shared_ptr<AudioClip>> {
  static constexpr const char* TYPE_NAME = "AudioClipEntry";
};
struct MaterialEntry : ObjectDataEntry<std::shared_ptr<Material>> { static constexpr const char* TYPE_NAME = "MaterialEntry"; };
struct ActorSkinEntry : ObjectDataEntry<std::shared_ptr<ActorSkin>> { static constexpr const char* TYPE_NAME = "ActorSkinEntry"; };

class DataContainer : public MonoBehaviour {
 public:
  static constexpr const char* MISSING_VALUE = "Could not get value with id {0}, no such value exists.";
  // The longest series an array read gives (indices 0 to 1023).
  static constexpr int MAX_ARRAY_INDEX = 1023;

  std::vector<BoolEntry> bools;
  std::vector<IntEntry> ints;
  std::vector<FloatEntry> floats;
  std::vector<StringEntry> strings;
  std::vector<VectorEntry> vectors;
  std::vector<RotationEntry> rotations;
  std::vector<TextureEntry> textures;
  std::vector<SpriteEntry> sprites;
  std::vector<AudioClipEntry> audioClips;
  std::vector<MaterialEntry> materials;
  std::vector<SceneObjectEntry> gameObjects;
  std::vector<ActorSkinEntry> skins;
  std::vector<WeaponEntryEntry> weaponEntries;

  template <class V>
  void Reflect(V& v) {
    v("bools", bools);
    v("ints", ints);
    v("floats", floats);
    v("strings", strings);
    v("vectors", vectors);
    v("rotations", rotations);
    v("gameObjects", gameObjects);
    v("weaponEntries", weaponEntries);
  }

  // Prepares every weapon entry as the mod manager prepares a bundle's, with no source mod.
  void Awake() override;

  // The first entry of the id: its value; a missing id is an error line on the script console and
  // gives the type's zero (false, 0, "", none, the zero vector, the all-zero quaternion).
  template <class E>
  static decltype(E::value) GetValueById(std::string_view id, std::vector<E>& entries);
  // The same, but a missing id throws std::out_of_range to the caller.
  template <class E>
  static decltype(E::value) GetValueByIdNoExceptionHandling(std::string_view id, std::vector<E>& entries);
  // The series id0 (or id1 when there is no id0), id1, ... up to the first gap or index 1023.
  template <class E>
  static std::vector<decltype(E::value)> GetValueArrayById(std::string_view id, std::vector<E>& entries);
  template <class E>
  static bool Contains(std::string_view id, std::vector<E>& entries) {
    return Find(id, entries) != nullptr;
  }

#define FP_DATA_KIND(Name, Field, Kind)                                                            \
  auto Get##Name(std::string_view id) { return GetValueById(id, Field); }                          \
  auto Get##Name##Array(std::string_view id) { return GetValueArrayById(id, Field); }              \
  bool Has##Kind(std::string_view id) { return Contains(id, Field); }
  FP_DATA_KIND(Bool, bools, Bool)
  FP_DATA_KIND(Int, ints, Int)
  FP_DATA_KIND(Float, floats, Float)
  FP_DATA_KIND(String, strings, String)
  FP_DATA_KIND(Vector, vectors, Vector)
  FP_DATA_KIND(Rotation, rotations, Rotation)
  FP_DATA_KIND(Texture, textures, Texture)
  FP_DATA_KIND(Sprite, sprites, Sprite)
  FP_DATA_KIND(AudioClip, audioClips, AudioClip)
  FP_DATA_KIND(Material, materials, Material)
  FP_DATA_KIND(GameObject, gameObjects, Object)
  FP_DATA_KIND(ActorSkin, skins, ActorSkin)
  FP_DATA_KIND(WeaponEntry, weaponEntries, WeaponEntry)
#undef FP_DATA_KIND

 private:
  template <class E>
  static E* Find(std::string_view id, std::vector<E>& entries) {
    const std::string lower = DataEntryBase::LowerId(id);
    const int32_t hash = DataEntryBase::IdToHash(id);
    for (E& e : entries)
      if (e.MatchesId(hash, lower)) return &e;
    return nullptr;
  }
  template <class T>
  static T Zero() {
    if constexpr (std::is_same_v<T, Quaternion>) return Quaternion(0, 0, 0, 0);
    else return T{};
  }
  static void ReportMissing(std::string_view id);
};

template <class E>
decltype(E::value) DataContainer::GetValueById(std::string_view id, std::vector<E>& entries) {
  if (E* e = Find(id, entries)) return e->value;
  ReportMissing(id);
  return Zero<decltype(E::value)>();
}

template <class E>
decltype(E::value) DataContainer::GetValueByIdNoExceptionHandling(std::string_view id, std::vector<E>& entries) {
  if (E* e = Find(id, entries)) return e->value;
  throw std::out_of_range("no value has the id " + std::string(id));
}

template <class E>
std::vector<decltype(E::value)> DataContainer::GetValueArrayById(std::string_view id, std::vector<E>& entries) {
  std::vector<decltype(E::value)> out;
  const std::string base(id);
  const int start = Find(base + "0", entries) ? 0 : 1;
  for (int index = start; index <= MAX_ARRAY_INDEX; ++index) {
    E* e = Find(base + std::to_string(index), entries);
    if (!e) break;
    out.push_back(e->value);
  }
  return out;
}

}  // namespace fp
