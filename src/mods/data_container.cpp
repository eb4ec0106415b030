/*
 * Supplies the parts behind the container's lookups that need no template: lower-casing, hashing,
 * matching an entry and reporting a missing id. The first comparison fills in an entry's hash and
 * keeps it, so code that changes an id afterwards must call GenerateHash again.
 */
#include "mods/data_container.h"

#include <cctype>
#include <functional>

#include "mods/mod_manager.h"
#include "weapons/weapon_manager.h"

namespace fp {

std::string DataEntryBase::LowerId(std::string_view id) {
  std::string s(id);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int32_t DataEntryBase::IdToHash(std::string_view id) {
  return static_cast<int32_t>(static_cast<uint32_t>(std::hash<std::string>{}(LowerId(id))));
}

bool DataEntryBase::MatchesId(int32_t hash, std::string_view lowerId) {
  // An id whose real hash is -1 is simply hashed again on each comparison; the answer is the same.
  if (idHash == -1) GenerateHash();
  return idHash == hash && LowerId(id) == lowerId;
}

void DataContainer::Awake() {
  for (WeaponEntryEntry& e : weaponEntries)
    if (e.value) ModManager::PreprocessWeaponEntryPrefab(*e.value, nullptr);
}

void DataContainer::ReportMissing(std::string_view id) {
  std::string line = MISSING_VALUE;
  // MISSING_VALUE must keep its {0}: without it find gives npos and replace throws.
  line.replace(line.find("{0}"), 3, std::string(id));
  ModManager::LogScriptError(line);
}

}  // namespace fp
