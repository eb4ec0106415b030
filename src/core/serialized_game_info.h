#pragma once
// A saved match configuration (".dgc"): both teams' equipment, the enabled mutators and the
// all-weapons switch. Items are stored by name and by the mod they came from, so a file stays
// usable when mods come and go: reading looks each one up in what is loaded now and falls back
// to a same-named item, the type's default or nothing. The file is UTF-8 JSON with a byte-order
// mark, pretty-printed; reading accepts it with or without the mark and ignores unknown members.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_info_container.h"
#include "engine/serial/serial_error.h"

namespace fp {

struct MutatorEntry;

class SerializedTeamInfo {
 public:
  // A weapon or a skin: its name and the mod it came from (empty and 0 for built-in content).
  struct SerializedWeaponEntry {
    std::string sourceDirectory;
    uint64_t sourceWorkshopId = 0;
    std::string name;
    template <class V>
    void Reflect(V& v) {
      v("sourceDirectory", sourceDirectory);
      v("sourceWorkshopId", sourceWorkshopId);
      v("name", name);
    }
  };
  using SerializedSkin = SerializedWeaponEntry;

  // A vehicle or turret type's template: the type's value, its object name and its mod.
  struct SerializedVehicleSwitch {
    int type = 0;
    std::string sourceDirectory;
    uint64_t sourceWorkshopId = 0;
    std::string name;
    template <class V>
    void Reflect(V& v) {
      v("type", type);
      v("sourceDirectory", sourceDirectory);
      v("sourceWorkshopId", sourceWorkshopId);
      v("name", name);
    }
  };
  using SerializedTurretSwitch = SerializedVehicleSwitch;

  SerializedTeamInfo() = default;
  explicit SerializedTeamInfo(const TeamInfo& team);

  // A new team from the stored items; what is no longer loaded is skipped (weapons) or left none
  // (vehicles, turrets, skin), each with a line in `problems` when given.
  TeamInfo Deserialize(std::vector<std::string>* problems = nullptr) const;

  std::vector<SerializedWeaponEntry> availableWeapons;
  std::vector<SerializedVehicleSwitch> vehicleConfiguration;
  std::vector<SerializedTurretSwitch> turretConfiguration;
  SerializedSkin skin;

  template <class V>
  void Reflect(V& v) {
    v("availableWeapons", availableWeapons);
    v("vehicleConfiguration", vehicleConfiguration);
    v("turretConfiguration", turretConfiguration);
    v("skin", skin);
  }
};

class SerializedMutatorInfo {
 public:
  struct SerializedConfigurationField {
    std::string id;
    std::string serializedValue;
    template <class V>
    void Reflect(V& v) {
      v("id", id);
      v("serializedValue", serializedValue);
    }
  };

  SerializedMutatorInfo() = default;
  explicit SerializedMutatorInfo(const MutatorEntry& entry);
  // Enables the loaded mutator of this name and source and restores its field values; false
  // (logged) when none matches. A stored value that does not parse is a line in `problems`.
  bool Deserialize(std::vector<std::string>* problems = nullptr) const;

  std::string sourceDirectory;
  uint64_t sourceWorkshopId = 0;
  std::string name;
  std::vector<SerializedConfigurationField> fields;

  template <class V>
  void Reflect(V& v) {
    v("sourceDirectory", sourceDirectory);
    v("sourceWorkshopId", sourceWorkshopId);
    v("name", name);
    v("fields", fields);
  }
};

class SerializedGameInfo {
 public:
  SerializedGameInfo() = default;
  // Both teams of the container, every enabled mutator, all weapons on.
  explicit SerializedGameInfo(const GameInfoContainer& container);

  // Writes the file (replacing it whole, never half-written); the error names the file.
  SerialResult WriteToFile(const std::string& path) const;
  // Reads the file into `out` and applies it to the container. A file that cannot be read or is
  // not valid JSON changes nothing and gives the error (file and line); items that name content
  // no longer loaded are reported in `problems` and the rest is applied. Never writes the file.
  static SerialResult DeserializeFile(const std::string& path, GameInfoContainer& container, SerializedGameInfo& out,
                                      std::vector<std::string>* problems = nullptr);
  // The same on text already read; `source` names it in errors.
  static SerialResult DeserializeText(std::string_view text, const std::string& source, GameInfoContainer& container,
                                      SerializedGameInfo& out, std::vector<std::string>* problems = nullptr);
  // The file's text: the byte-order mark, then the pretty-printed JSON.
  std::string ToText() const;

  // Absent members stay absent: a file without teams changes no team, one without mutators
  // leaves them as they are.
  std::optional<std::vector<SerializedTeamInfo>> teamInfo;
  std::optional<std::vector<SerializedMutatorInfo>> mutatorInfo;
  bool playerHasAllWeapons = true;

  template <class V>
  void Reflect(V& v) {
    v("teamInfo", teamInfo);
    v("mutatorInfo", mutatorInfo);
    v("playerHasAllWeapons", playerHasAllWeapons);
  }
};

}  // namespace fp
