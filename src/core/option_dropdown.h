/*
 * Describes one choice by an id, from which the preference key and the built-in default both
 * follow. The component holds the current value between Load and Save.
 */
#pragma once
// A choice of the options screen: the index of the chosen entry, stored as an int under "d_" +
// the id's name.
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Dropdown;

class OptionDropdown : public MonoBehaviour {
 public:
  enum class Id {
    Quality = 0, TerrainQuality = 1, VegetationDensity = 2, VegetationDrawDistance = 3, Difficulty = 4,
    BotNames = 5, DrawDistance = 6, Bloom = 7, AmbientOcclusion = 8, AntiAliasing = 9, MuzzleFlashLight = 10
  };
  // Sizes the table of names and defaults and bounds the id check, so it must stay one above the
  // last id.
  static constexpr int ID_COUNT = 11;
  static constexpr std::string_view KEY_PREFIX = "d_";
  static std::string_view IdName(Id id);
  static int DefaultFor(Id id);
  static std::string KeyFor(Id id) { return std::string(KEY_PREFIX) + std::string(IdName(id)); }

  OptionDropdown() = default;
  // Members are initialised in the order they are declared, so defaultValue must stay declared
  // before value.
  explicit OptionDropdown(Id id) : id(id), defaultValue(DefaultFor(id)), value(defaultValue) {}

  Id id = Id::Quality;
  int defaultValue = 0;
  int value = 0;
  // Set by SetValue and cleared by Save; Options::Save reads it first.
  bool changed = false;
  Ref<Dropdown> dropdown;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("defaultValue", defaultValue);
    v("value", value);
    v("dropdown", dropdown);
  }

  std::string Key() const { return KeyFor(id); }
  void Start() override;
  void OnDestroy() override;
  void Load();
  virtual void SetValue(int newValue);
  void Save();

 private:
  int listener_ = -1;
};

}  // namespace fp
