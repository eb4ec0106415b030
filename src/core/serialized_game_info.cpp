/*
 * Converts a live match setup into records of names and source mods, and back. Saving runs through
 * the constructors, which copy the teams and the enabled mutators into records, and then through
 * ToText. Loading parses the whole text before touching the container, then lets each record
 * resolve itself against the content that ModManager and WeaponManager hold at that moment, so
 * mods must be loaded first. Items that do not resolve become lines in a problem list and do not
 * fail the load.
 */
#include "core/serialized_game_info.h"

#include <algorithm>
#include <string_view>

#include "engine/runtime/log.h"
#include "engine/serial/json_serializer.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "mods/skin_content_mod.h"

namespace fp {
namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// A stored workshop id names a mod only when it is one (0 is every mod that is not a workshop
// item, so it would pick the first of those instead of the stored folder's).
bool SameWorkshopItem(const ModInformation& mod, uint64_t storedId) {
  return storedId != 0 && mod.workshopItemId == storedId;
}

// A null mod is stored as an empty directory, and that emptiness is what ReadSwitches and the
// weapon look-up test to recognise built-in content.
template <class Item>
void SetSource(Item& item, const ModInformation* mod) {
  item.sourceDirectory = mod ? mod->directoryName : std::string();
  item.sourceWorkshopId = mod ? mod->workshopItemId : 0;
}

// The stored switches of one kind (vehicles or turrets) for the types whose template is set.
template <size_t N>
std::vector<SerializedTeamInfo::SerializedVehicleSwitch> WriteSwitches(const std::array<Ref<GameObject>, N>& prefabs) {
  std::vector<SerializedTeamInfo::SerializedVehicleSwitch> out;
  for (size_t i = 0; i < N; ++i) {
    GameObject* prefab = prefabs[i].get();
    // A type without a template gets no record, so on loading ReadSwitches leaves its slot as a
    // new TeamInfo has it.
    if (!prefab) continue;
    SerializedTeamInfo::SerializedVehicleSwitch s;
    s.type = static_cast<int>(i);
    s.name = prefab->name();
    SetSource(s, ModManager::GetPrefabSourceMod(prefab));
    out.push_back(std::move(s));
  }
  return out;
}

// A stored switch resolved against what the loaded mods give for its type: built-in means the
// type's default; else the first same-named template of the stored mod, else the last
// same-named one, else none.
template <size_t N>
void ReadSwitches(const std::vector<SerializedTeamInfo::SerializedVehicleSwitch>& stored,
                  std::array<Ref<GameObject>, N>& prefabs, Ref<GameObject> (*defaultOf)(size_t),
                  std::vector<ModManager::ModPrefab> (*modPrefabs)(int), const char* kind,
                  std::vector<std::string>* problems) {
  for (const auto& s : stored) {
    // The type comes from the file and is used as an index, so it is checked first. The negative
    // test precedes the cast because -1 would turn into a huge unsigned number.
    if (s.type < 0 || static_cast<size_t>(s.type) >= N) {
      if (problems) problems->push_back(std::string("unknown ") + kind + " type " + std::to_string(s.type) + " skipped");
      continue;
    }
    Ref<GameObject>& slot = prefabs[static_cast<size_t>(s.type)];
    // The stored name plays no part here: a built-in record restores the type's default whatever
    // it is called.
    if (s.sourceDirectory.empty()) {
      slot = defaultOf(static_cast<size_t>(s.type));
      continue;
    }
    Ref<GameObject> first, last;
    for (const ModManager::ModPrefab& p : modPrefabs(s.type)) {
      if (!p.prefab || p.prefab->name() != s.name) continue;
      last = p.prefab;
      // Either the workshop id or the directory is enough. With same-named templates from mods A,
      // B and C and directory B stored, first is B's and last is C's, so B's is used; if B is not
      // loaded, C's is.
      if (!first && p.mod && (SameWorkshopItem(*p.mod, s.sourceWorkshopId) || p.mod->directoryName == s.sourceDirectory))
        first = p.prefab;
    }
    // The slot is overwritten even when nothing matched, so an unresolved mod template leaves it
    // empty and not at the default.
    slot = first ? first : last;
    if (!slot && problems)
      problems->push_back(std::string(kind) + " '" + s.name + "' of mod '" + s.sourceDirectory +
                          "' is not loaded; that type spawns nothing");
  }
}

}  // namespace

SerializedTeamInfo::SerializedTeamInfo(const TeamInfo& team) {
  // Catalogue order keeps the file the same from one save to the next.
  auto write = [this](const std::shared_ptr<WeaponEntry>& entry) {
    SerializedWeaponEntry w;
    w.name = entry->name;
    SetSource(w, ModManager::GetWeaponEntrySourceMod(entry.get()));
    availableWeapons.push_back(std::move(w));
  };
  for (const auto& entry : WeaponManager::allWeapons)
    if (entry && team.availableWeapons.count(entry)) write(entry);
  // Second pass: weapons the team has but the catalogue lacks are written after the others, so
  // they are not lost from the file. The search keeps out those the first pass already wrote.
  for (const auto& entry : team.availableWeapons)
    if (entry && std::find(WeaponManager::allWeapons.begin(), WeaponManager::allWeapons.end(), entry) ==
                     WeaponManager::allWeapons.end())
      write(entry);
  vehicleConfiguration = WriteSwitches(team.vehiclePrefab);
  turretConfiguration = WriteSwitches(team.turretPrefab);
  // Without a skin the record's name stays empty, which Deserialize takes as nothing to report.
  if (team.skin) {
    skin.name = team.skin->name;
    SetSource(skin, ModManager::GetSkinSourceMod(team.skin.get()));
  }
}

TeamInfo SerializedTeamInfo::Deserialize(std::vector<std::string>* problems) const {
  TeamInfo team;
  for (const SerializedWeaponEntry& w : availableWeapons) {
    // The stored mod when it is loaded (none for built-in content); the catalogue's look-up then
    // takes that mod's entry of the name, else the last entry of the name.
    const ModInformation* source = nullptr;
    if (!w.sourceDirectory.empty())
      for (const auto& mod : ModManager::loadedMods)
        if (mod && (SameWorkshopItem(*mod, w.sourceWorkshopId) || mod->directoryName == w.sourceDirectory)) {
          source = mod.get();
          break;
        }
    if (WeaponManager::EntryPtr entry = WeaponManager::GetWeaponEntryByName(w.name, source)) {
      team.AddWeaponEntry(entry);
    } else if (problems) {
      problems->push_back("weapon '" + w.name + "' is not loaded; skipped");
    }
  }
  ReadSwitches(vehicleConfiguration, team.vehiclePrefab, &TeamInfo::DefaultVehicle, &ModManager::GetModVehiclePrefabs,
               "vehicle", problems);
  ReadSwitches(turretConfiguration, team.turretPrefab, &TeamInfo::DefaultTurret, &ModManager::GetModTurretPrefabs,
               "turret", problems);
  // A directory match is only remembered while the search goes on, because a workshop match in a
  // later mod outranks it and returns at once. Among several directory matches the last one wins.
  std::shared_ptr<ActorSkin> byDirectory;
  for (const auto& mod : ModManager::loadedMods) {
    if (!mod || !mod->skinContentMod) continue;
    for (const auto& s : mod->skinContentMod->skins) {
      if (!s || s->name != skin.name) continue;
      if (SameWorkshopItem(*mod, skin.sourceWorkshopId)) {
        team.skin = s;
        return team;
      }
      if (mod->directoryName == skin.sourceDirectory) byDirectory = s;
    }
  }
  team.skin = byDirectory;
  if (!team.skin && !skin.name.empty() && problems)
    problems->push_back("skin '" + skin.name + "' is not loaded; the side's default skin is used");
  return team;
}

SerializedMutatorInfo::SerializedMutatorInfo(const MutatorEntry& entry) {
  name = entry.name;
  if (entry.sourceMod) {
    sourceDirectory = entry.sourceMod->directoryName;
    sourceWorkshopId = entry.sourceMod->workshopItemId;
  }
  // GetAllFields returns labels along with the value fields; the cast filters them out so that
  // only fields with a value are stored.
  for (const MutatorConfigurationSortableField* f : entry.configuration.GetAllFields())
    if (!dynamic_cast<const MutatorConfigurationLabel*>(f)) fields.push_back({f->id, f->SerializeValue()});
}

bool SerializedMutatorInfo::Deserialize(std::vector<std::string>* problems) const {
  MutatorEntry* m = ModManager::FindLoadedMutator(name, sourceDirectory, sourceWorkshopId);
  if (!m) return false;
  // This only switches the mutator on. DeserializeText clears every flag beforehand, which is how
  // mutators not listed in the file end up disabled.
  m->isEnabled = true;
  // Each stored value goes to the first field of its id (a label of that id takes it and ignores
  // it); a value that does not parse leaves the type's zero, reported, and the rest still loads.
  const auto all = m->configuration.GetAllFields();
  // A stored id that no field has passes through the inner loop without effect and without a
  // report.
  for (const SerializedConfigurationField& stored : fields)
    for (MutatorConfigurationSortableField* f : all) {
      if (f->id != stored.id) continue;
      if (!f->DeserializeValue(stored.serializedValue) && problems)
        problems->push_back("mutator '" + name + "': field '" + stored.id + "' has the value '" + stored.serializedValue +
                            "', which does not parse; it is reset to " + f->SerializeValue());
      break;
    }
  return true;
}

SerializedGameInfo::SerializedGameInfo(const GameInfoContainer& container) {
  teamInfo.emplace();
  for (const TeamInfo& t : container.team) teamInfo->emplace_back(t);
  // The list is created even when no mutator is enabled: an empty list switches all of them off on
  // loading, while an absent one leaves them alone.
  mutatorInfo.emplace();
  for (MutatorEntry* m : ModManager::GetAllEnabledMutators()) mutatorInfo->emplace_back(*m);
  playerHasAllWeapons = true;
}

std::string SerializedGameInfo::ToText() const { return std::string(BOM) + ToJson(*this) + "\n"; }

SerialResult SerializedGameInfo::WriteToFile(const std::string& path) const {
  return WriteFileAtomically(path, ToText());
}

SerialResult SerializedGameInfo::DeserializeFile(const std::string& path, GameInfoContainer& container,
                                                 SerializedGameInfo& out, std::vector<std::string>* problems) {
  std::string bytes;
  if (SerialResult r = ReadFileBytes(path, bytes); !r) return r;
  // The path also serves as the source name in parse errors and logged warnings.
  return DeserializeText(bytes, path, container, out, problems);
}

SerialResult SerializedGameInfo::DeserializeText(std::string_view text, const std::string& source,
                                                 GameInfoContainer& container, SerializedGameInfo& out,
                                                 std::vector<std::string>* problems) {
  // The mark is removed before parsing. Text shorter than the mark is fine, since substr shortens
  // its result and the comparison then fails.
  if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
  // Parsing fills a local object, so a failure returns with both the container and out untouched.
  SerializedGameInfo info;
  if (SerialResult r = FromJson(text, info, source); !r) return r;
  std::vector<std::string> found;
  if (info.teamInfo) {
    // Only teams present on both sides are applied: with two in the container and one in the file,
    // the second keeps its equipment; extra teams in the file are ignored.
    const size_t n = std::min(container.team.size(), info.teamInfo->size());
    for (size_t i = 0; i < n; ++i) {
      // Each team collects its own list so that its lines can be prefixed, as in "team 1: weapon
      // 'X' is not loaded; skipped".
      std::vector<std::string> teamProblems;
      container.team[i] = (*info.teamInfo)[i].Deserialize(&teamProblems);
      for (std::string& p : teamProblems) found.push_back("team " + std::to_string(i) + ": " + p);
    }
  }
  if (info.mutatorInfo) {
    // All flags are cleared before any record is applied; doing it later would undo what the
    // records enable.
    if (ModManager* mm = ModManager::instance.get())
      for (MutatorEntry& m : mm->loadedMutators) m.isEnabled = false;
    for (const SerializedMutatorInfo& m : *info.mutatorInfo)
      if (!m.Deserialize(&found)) found.push_back("mutator '" + m.name + "' is not loaded; skipped");
  }
  // Logging comes before the move below, which empties the list. The caller's list is replaced,
  // not appended to.
  for (const std::string& p : found) Log::Warning(source + ": " + p);
  if (problems) *problems = std::move(found);
  // playerHasAllWeapons is not applied to the container here; the caller gets it through out.
  out = std::move(info);
  return SerialResult::Ok();
}

}  // namespace fp
