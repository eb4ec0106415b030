/*
 * Finds the installed mods, loads their content bundles step by step and answers which mod a
 * weapon, vehicle, turret, skin or mutator came from. The first Update lists the mod folders, then
 * a loading routine alternates between showing a bundle's path and loading it. LoadContentBundle
 * reads the archive, finds the root template named by its manifest and hands the root's components
 * to the Register functions, which file the content under loadingMod. Failures are collected as
 * lines for the load dialog, and the routine carries on with the next bundle. When it is done, the
 * game manager is told that content is ready. Workshop events add records to the same mod list or
 * fill them in.
 */
#include "mods/mod_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "actors/actor_manager.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/io/archive.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/find_objects.h"
#include "engine/serial/template_loader.h"
#include "mods/actor_skin_content_mod.h"
#include "mods/bundle_skin.h"
#include "mods/fix_bundle_shaders.h"
#include "mods/load_content_dialog.h"
#include "mods/mod_page.h"
#include "mods/mutator_content_mod.h"
#include "mods/require_game_version.h"
#include "mods/skin_content_mod.h"
#include "mods/vehicle_content_mod.h"
#include "mods/vehicle_content_mod_component.h"
#include "mods/weapon_content_mod.h"
#include "scripting/script_console.h"
#include "scripting/scripted_behaviour.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

// A second manager leaves after the base class's Awake, so only the registered instance fills the
// list. Prefabs are set up after the copy, because the behaviours store the address of the entry
// inside loadedMutators.
void ModManager::Awake() {
  SingletonComponent::Awake();
  if (instance.get() != this) return;
  loadedMutators.assign(builtInMutators.begin(), builtInMutators.end());
  for (MutatorEntry& m : loadedMutators) SetupMutatorPrefabs(m);
}

// Pass the entry where it will stay, not a temporary: its address is written into the behaviours.
// An entry without a prefab is left alone.
void ModManager::SetupMutatorPrefabs(MutatorEntry& mutator) {
  // A bundle's mutator template is re-bound to the game's shaders.
  if (mutator.sourceMod && mutator.mutatorPrefab && FixBundleShaders::PlatformNeedsShaderReload())
    FixBundleShaders::FixAllRendererShadersRecursive(mutator.mutatorPrefab->transform());
  // Every scripted behaviour on the template, or on an object one of them targets, learns its
  // mutator; the copies the match start makes keep the link.
  if (!mutator.mutatorPrefab) return;
  for (ScriptedBehaviour* b : mutator.mutatorPrefab->GetComponentsInChildren<ScriptedBehaviour>(true)) {
    b->sourceMutator = &mutator;
    for (const NamedTarget& target : b->targets)
      if (target.value)
        for (ScriptedBehaviour* t : target.value->GetComponentsInChildren<ScriptedBehaviour>(true)) t->sourceMutator = &mutator;
  }
}

// Addresses are compared and the argument is never dereferenced, so a pointer to an entry that has
// since been dropped can be asked about.
bool ModManager::IsLoadedMutator(const MutatorEntry* mutator) {
  ModManager* mm = instance.get();
  if (!mm || !mutator) return false;
  for (const MutatorEntry& m : mm->loadedMutators)
    if (&m == mutator) return true;
  return false;
}

std::vector<SerializedMutatorInfo> ModManager::ChosenMutators() {
  std::vector<SerializedMutatorInfo> out;
  for (MutatorEntry* m : GetAllEnabledMutators()) out.emplace_back(*m);
  return out;
}

// A null mod selects the enabled built-in mutators, since their sourceMod is null.
std::vector<SerializedMutatorInfo> ModManager::ChosenMutatorsOf(const ModInformation* mod) {
  std::vector<SerializedMutatorInfo> out;
  for (MutatorEntry* m : GetAllEnabledMutators())
    if (m->sourceMod == mod) out.emplace_back(*m);
  return out;
}

// Without a list the current flags decide. With a list, every mutator is switched off first so
// that earlier choices do not mix in; an empty list therefore spawns none. Entries that cannot be
// restored are logged and do not stop the rest.
void ModManager::SpawnSessionMutators(const std::optional<std::vector<SerializedMutatorInfo>>& chosen) {
  if (chosen) {
    if (ModManager* mm = instance.get())
      for (MutatorEntry& m : mm->loadedMutators) m.isEnabled = false;
    std::vector<std::string> problems;
    for (const SerializedMutatorInfo& m : *chosen) m.Deserialize(&problems);
    for (const std::string& p : problems) Log::Warning(p);
  }
  SpawnAllEnabledMutatorPrefabs();
}

MutatorEntry* ModManager::FindLoadedMutator(const std::string& name, const std::string& sourceDirectory,
                                            uint64_t sourceWorkshopId) {
  if (ModManager* mm = instance.get()) {
    for (MutatorEntry& m : mm->loadedMutators) {
      if (m.name != name) continue;
      // The first built-in mutator of the name ends the search.
      if (!m.sourceMod) {
        if (sourceWorkshopId == 0) return &m;
        break;
      }
      if (m.sourceMod->workshopItemId == sourceWorkshopId || m.sourceMod->directoryName == sourceDirectory) return &m;
    }
  }
  Log::Warning("Could not deserialize Mutator Info with name " + name);
  return nullptr;
}

// Loading starts in the first Update. The early returns cover a load that is already finished, a
// missing game manager and the bundle test mode. After ReloadModContent control falls through, so
// the first step runs in the same frame, and each later frame runs one more.
void ModManager::Update() {
  if (instance.get() != this) return;
  if (!startedLoading) {
    startedLoading = true;
    ReloadMods();
    GameManager* gm = GameManager::instance.get();
    if (contentLoadingFinished || !gm || gm->testContentModMode) return;
    // With content mods switched off the load is still finalized, so the game manager gets its
    // signal that content is ready.
    if (noContentMods) {
      FinalizeLoadedModContent();
      return;
    }
    ReloadModContent();
  }
  if (loadingRoutineRunning) StepLoadingRoutine();
}

void ModManager::OnDestroy() { SingletonComponent::OnDestroy(); }

// Exceptions are passed to the console only while a bundle is under test; otherwise the call does
// nothing.
void ModManager::HandleModException(const std::exception& e) noexcept {
  if (!testingContentMod) return;
  try {
    ScriptConsole::LogException(e, "Mod content");
  } catch (...) {
    // Reporting must never fail the caller's step.
  }
}

void ModManager::HandleModException(std::string_view what) noexcept {
  if (!testingContentMod) return;
  try {
    ScriptConsole::LogError("Mod content: " + std::string(what));
  } catch (...) {
    // Reporting must never fail the caller's step (the function is noexcept).
  }
}

void ModManager::LogScriptError(const std::string& line) noexcept {
  try {
    ScriptConsole::LogError(line);
  } catch (...) {
    // A report never fails the caller.
  }
}

// The pointers lead into loadedMutators, so use them at once and do not keep them across a reload
// that refills or trims that list.
std::vector<MutatorEntry*> ModManager::GetAllEnabledMutators() {
  std::vector<MutatorEntry*> out;
  if (ModManager* mm = instance.get())
    for (MutatorEntry& m : mm->loadedMutators)
      if (m.isEnabled) out.push_back(&m);
  return out;
}

void ModManager::SpawnAllEnabledMutatorPrefabs() {
  // A mutator that fails to spawn is logged; the others still spawn.
  for (MutatorEntry* m : GetAllEnabledMutators()) {
    try {
      if (m->mutatorPrefab) {
        GameObject* spawned = Instantiate(m->mutatorPrefab.get());
        // A copy that comes out inactive is switched on, so a template may be stored inactive and
        // its mutator still runs.
        if (spawned && !spawned->activeSelf()) spawned->SetActive(true);
        Log::Info("Spawned mutator " + m->name);
      }
    } catch (const std::exception& e) {
      Log::Exception(e, "spawning the mutator " + m->name);
    }
  }
}

// Null means the entry was not registered by a mod. ClearContentModData relies on this to tell mod
// weapons from built-in ones.
ModInformation* ModManager::GetWeaponEntrySourceMod(const WeaponManager::WeaponEntry* entry) {
  auto it = weaponEntrySourceMods.find(entry);
  return it == weaponEntrySourceMods.end() ? nullptr : it->second;
}

void ModManager::ClearContentModData() {
  auto& all = WeaponManager::allWeapons;
  // This must run before weaponEntrySourceMods is cleared: the test looks each weapon up in that
  // map, and with an empty map no weapon would be removed.
  all.erase(std::remove_if(all.begin(), all.end(), [](const auto& e) { return GetWeaponEntrySourceMod(e.get()); }),
            all.end());
  weaponEntrySourceMods.clear();
  loadedMods.clear();
  if (ModManager* mm = instance.get()) {
    mm->loadedMutators.assign(mm->builtInMutators.begin(), mm->builtInMutators.end());
    for (MutatorEntry& m : mm->loadedMutators) SetupMutatorPrefabs(m);
    mm->actorSkins.clear();
  }
  bundleTextAssets.clear();
}

// Loads one bundle at once, without the stepped routine. The mod becomes part of loadedMods only
// on success, and that list is then what keeps the returned pointer valid. On failure the result
// is null and error holds the reason.
ModInformation* ModManager::LoadSingleModContentBundle(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p(path);
  if (path.empty()) {
    error = "no content bundle path was given";
    return nullptr;
  }
  if (!fs::exists(p, ec)) {
    error = "content bundle " + path + " does not exist";
    return nullptr;
  }
  if (!fs::is_regular_file(p, ec)) {
    error = "content bundle " + path + " is not a file";
    return nullptr;
  }
  // A bare file name such as "test.zip" has no parent part, so the current folder is scanned
  // instead.
  std::string folder = p.parent_path().string();
  if (folder.empty()) folder = ".";
  auto mod = std::make_shared<ModInformation>(folder);
  loadingMod = mod.get();
  // The dialog text grows by appending. Remembering the earlier text lets the failure branch cut
  // out just the lines this load added: with 40 characters before, the error starts at position
  // 40.
  const std::string before = LoadContentDialog::errorText;
  const bool ok = LoadContentBundle(path);
  loadingMod = nullptr;
  if (!ok) {
    // The dialog's line says what failed; the game starts without the bundle.
    error = LoadContentDialog::errorText.substr(before.size());
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return nullptr;
  }
  loadedMods.push_back(mod);
  return mod.get();
}

// The type is cast without a range check, so callers must pass a valid spawn type. Mods without a
// prefab for it are skipped, and the result follows load order.
std::vector<ModManager::ModPrefab> ModManager::GetModVehiclePrefabs(int vehicleType) {
  std::vector<ModPrefab> out;
  for (const auto& mod : loadedMods)
    if (mod && mod->vehicleContentMod)
      if (GameObject* p = mod->vehicleContentMod->GetVehiclePrefab(static_cast<VehicleSpawner::VehicleSpawnType>(vehicleType)))
        out.push_back({Ref<GameObject>(p), mod.get()});
  return out;
}

namespace {

std::string LowerName(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The lower-cased name of the template's Vehicle, the key of the name tables.
std::string VehicleKey(const GameObject* prefab) {
  // The name comes from the Vehicle component, not from the game object. A template without a
  // Vehicle gives an empty key.
  const Vehicle* v = prefab ? prefab->GetComponent<Vehicle>() : nullptr;
  return v ? LowerName(v->name) : std::string();
}

// The templates of one name: the actor registry's defaults in their order, then the loaded mods'
// templates in load order (each mod's by spawn type); the one from `mod` is preferred, else the
// last of the name. Bundle templates are not listed in the template library, so a bundle's template
// named like a built-in one replaces it only where the mod is asked for (or as the last of the name
// here), never for the built-in content that names its templates.
GameObject* PrefabByName(const std::string& name, const ModInformation* mod, bool turrets) {
  const std::string wanted = LowerName(name);
  std::vector<ModManager::ModPrefab> candidates;
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<GameObject>& p : turrets ? am->defaultTurretPrefabs : am->defaultVehiclePrefabs)
      if (p && VehicleKey(p.get()) == wanted) candidates.push_back({p, nullptr});
  const int types = turrets ? TurretSpawner::TURRET_SPAWN_TYPE_COUNT : VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT;
  for (const auto& loaded : ModManager::loadedMods) {
    if (!loaded || !loaded->vehicleContentMod) continue;
    for (int t = 0; t < types; ++t) {
      GameObject* p = turrets ? loaded->vehicleContentMod->GetVehiclePrefab(static_cast<TurretSpawner::TurretSpawnType>(t))
                              : loaded->vehicleContentMod->GetVehiclePrefab(static_cast<VehicleSpawner::VehicleSpawnType>(t));
      if (p && VehicleKey(p) == wanted) candidates.push_back({Ref<GameObject>(p), loaded.get()});
    }
  }
  if (candidates.empty()) {
    Log::Warning("Could not find prefab of name " + wanted);
    return nullptr;
  }
  // A null mod matches the built-in templates, as GetPrefabSourceMod returns null for them. With
  // candidates built-in, A and B, null picks the built-in one, A picks A's, and a mod that has
  // none of this name falls through to B's.
  for (const ModManager::ModPrefab& p : candidates)
    if (ModManager::GetPrefabSourceMod(p.prefab.get()) == mod) return p.prefab.get();
  return candidates.back().prefab.get();
}

}  // namespace

GameObject* ModManager::GetVehiclePrefabByName(const std::string& name, const ModInformation* mod) {
  return PrefabByName(name, mod, false);
}

GameObject* ModManager::GetTurretPrefabByName(const std::string& name, const ModInformation* mod) {
  return PrefabByName(name, mod, true);
}

// The cast to TurretSpawnType selects the turret overload of GetVehiclePrefab; otherwise the
// search matches GetModVehiclePrefabs.
std::vector<ModManager::ModPrefab> ModManager::GetModTurretPrefabs(int turretType) {
  std::vector<ModPrefab> out;
  for (const auto& mod : loadedMods)
    if (mod && mod->vehicleContentMod)
      if (GameObject* p = mod->vehicleContentMod->GetVehiclePrefab(static_cast<TurretSpawner::TurretSpawnType>(turretType)))
        out.push_back({Ref<GameObject>(p), mod.get()});
  return out;
}

// The search goes by address, so it recognises the registered templates themselves and not copies
// made from them. Null stands for a prefab that no loaded mod supplied.
ModInformation* ModManager::GetPrefabSourceMod(const GameObject* prefab) {
  if (!prefab) return nullptr;
  for (const auto& mod : loadedMods) {
    if (!mod || !mod->vehicleContentMod) continue;
    for (const auto& [type, p] : mod->vehicleContentMod->vehicles)
      if (p.get() == prefab) return mod.get();
    for (const auto& [type, p] : mod->vehicleContentMod->turrets)
      if (p.get() == prefab) return mod.get();
  }
  return nullptr;
}

// This works because the mod's record and the manager's actorSkins share the same skin objects, so
// the addresses agree.
ModInformation* ModManager::GetSkinSourceMod(const ActorSkin* skin) {
  if (!skin) return nullptr;
  for (const auto& mod : loadedMods)
    if (mod && mod->skinContentMod)
      for (const auto& s : mod->skinContentMod->skins)
        if (s.get() == skin) return mod.get();
  return nullptr;
}

// The flag is set before the call, so code that runs in OnAllContentLoaded already sees loading as
// finished.
void ModManager::FinalizeLoadedModContent() {
  contentLoadingFinished = true;
  if (GameManager* gm = GameManager::instance.get()) gm->OnAllContentLoaded();
}

}  // namespace fp

namespace fp {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The size test comes first, since the subtraction would wrap around for a string shorter than the
// tail. Case counts, so callers pass a lower-cased name.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ModText(const ModInformation* mod) { return mod ? mod->ToString() : std::string("Built-in"); }

// Setting hasLoadErrors here is what makes FinishLoadingRoutine show the error panel, so every
// reported line leads to it.
void Report(const std::string& line) {
  LoadContentDialog::AppendError(line);
  ModManager::hasLoadErrors = true;
  // While a bundle is tested its author reads the console too.
  if (ModManager::testingContentMod) ModManager::LogScriptError(line);
}

long long AllocatedBytes() {
  if (ModManager::allocatedBytesSource) return ModManager::allocatedBytesSource();
  // The second number in statm is the count of resident pages. If it cannot be read the result is
  // 0, which keeps the memory warning quiet.
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * 4096;
}

long long SystemMemoryMb() {
  if (ModManager::systemMemoryMbSource) return ModManager::systemMemoryMbSource();
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  // One factor is widened before multiplying, so large memories do not overflow a 32-bit long. For
  // example, 4194304 pages of 4096 bytes give 16384 MB. An unknown size gives 0, which turns the
  // warning off.
  return pages > 0 && size > 0 ? static_cast<long long>(pages) * size / (1024 * 1024) : 0;
}

int nextBundleId = 1;

// A prefab with a Weapon and no muzzles passes; a null muzzle in the list does not. The entry is
// then reported and left out, while the other entries still load.
bool ValidateWeaponEntry(const WeaponEntry& entry) {
  std::string reason;
  Weapon* weapon = entry.prefab ? entry.prefab->GetComponent<Weapon>() : nullptr;
  if (!weapon) {
    reason = ", the entry has no Weapon prefab.";
  } else {
    for (const auto& m : weapon->configuration.muzzles)
      if (!m) reason = ", the weapon has one or more null muzzles.";
  }
  if (reason.empty()) return true;
  Report("- " + ModText(ModManager::loadingMod) + ": Did not load broken weapon entry " + entry.name + reason);
  return false;
}

// The prefab's own Vehicle is in the list too, so more than one means a nested Vehicle. The
// missing component is tested first because the second message reads own->name.
bool ValidateVehiclePrefab(GameObject* prefab) {
  const auto vehicles = prefab->GetComponentsInChildren<Vehicle>(true);
  Vehicle* own = prefab->GetComponent<Vehicle>();
  if (!own) {
    Report("- " + ModText(ModManager::loadingMod) + ": Did not load vehicle prefab " + prefab->name() +
           ", the prefab has no Vehicle component.");
    return false;
  }
  if (vehicles.size() > 1) {
    Report("- " + ModText(ModManager::loadingMod) + ": Did not load vehicle prefab " + own->name +
           ", the prefab has multiple Vehicle components.");
    return false;
  }
  return true;
}

void RegisterWeaponContent(WeaponContentMod& content) {
  for (const auto& entry : content.weaponEntries) {
    if (!entry || !ValidateWeaponEntry(*entry)) continue;
    // PreprocessWeaponEntryPrefab fills this map, so an entry listed twice is found on its second
    // turn and not added to the catalogue again.
    if (ModManager::weaponEntrySourceMods.count(entry.get())) {
      Report("- " + ModText(ModManager::loadingMod) + ": Did not load weapon entry " + entry->name +
             " twice.");
      continue;
    }
    // A false result marks the load as faulty but does not reject the entry: the weapon is still
    // added, with AI use switched off where the third-person transform is missing.
    if (!ModManager::PreprocessWeaponEntryPrefab(*entry, ModManager::loadingMod)) ModManager::hasLoadErrors = true;
    WeaponManager::AddWeaponEntry(entry);
  }
}

void RegisterVehicleContent(VehicleContentModComponent& component, ModInformation& mod) {
  auto record = std::make_shared<VehicleContentMod>();
  std::vector<GameObject*> prepared;
  // One prefab may fill several slots. It is set up the first time only, yet true is returned each
  // time so that every slot gets it. Empty slots and rejected prefabs stay out of the record.
  auto take = [&](GameObject* prefab) {
    if (!prefab || !ValidateVehiclePrefab(prefab)) return false;
    if (std::find(prepared.begin(), prepared.end(), prefab) == prepared.end()) {
      prepared.push_back(prefab);
      GameManager::SetupVehiclePrefab(prefab);
    }
    return true;
  };
  for (int t = 0; t < VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT; ++t)
    if (GameObject* p = component.GetVehicleTemplate(t); take(p))
      record->vehicles[static_cast<VehicleSpawner::VehicleSpawnType>(t)] = Ref<GameObject>(p);
  for (int t = 0; t < TurretSpawner::TURRET_SPAWN_TYPE_COUNT; ++t)
    if (GameObject* p = component.GetTurretTemplate(t); take(p))
      record->turrets[static_cast<TurretSpawner::TurretSpawnType>(t)] = Ref<GameObject>(p);
  // The shared pointer keeps the record alive as long as the mod; the bare pointer beside it is
  // the one the lookups read.
  mod.ownedVehicleContent = record;
  mod.vehicleContentMod = record.get();
}

void RegisterSkinContent(ActorSkinContentMod& component, ModInformation& mod) {
  auto record = std::make_shared<SkinContentMod>();
  for (const BundleSkin& s : component.skins) {
    auto skin = std::make_shared<ActorSkin>();
    skin->name = s.name;
    // The same skin object goes into the mod's record and the manager's list, which
    // GetSkinSourceMod depends on.
    record->skins.push_back(skin);
    if (ModManager* mm = ModManager::instance.get()) mm->actorSkins.push_back(skin);
  }
  mod.ownedSkinContent = record;
  mod.skinContentMod = record.get();
}

void RegisterMutatorContent(MutatorContentMod& component, ModInformation& mod) {
  for (const MutatorEntry& m : component.mutators) {
    if (!m.mutatorPrefab) {
      Report("- " + ModText(&mod) + ": Could not load mutator prefab from mutator entry " + m.name);
      continue;
    }
    // A copy is changed, so the bundle's own component keeps its entry unmodified.
    MutatorEntry entry = m;
    entry.sourceMod = &mod;
    // Mutators of a tested bundle start enabled, all others disabled.
    entry.isEnabled = GameManager::IsTestingContentMod() || ModManager::testingContentMod;
    // Set up where the entry is kept: its behaviours point at that address.
    if (ModManager* mm = ModManager::instance.get()) {
      mm->loadedMutators.push_back(std::move(entry));
      ModManager::SetupMutatorPrefabs(mm->loadedMutators.back());
    }
  }
}

}  // namespace

std::string ModManager::ModStagingPath() {
  ModManager* mm = instance.get();
  if (mm && !mm->modStagingPathOverride.empty()) return mm->modStagingPathOverride;
  return Application::persistentDataPath() + "/Mods";
}

void ModManager::SetupModInformationList() {
  namespace fs = std::filesystem;
  // Both containers are emptied together, because workshopModsById holds bare pointers to records
  // that the list keeps alive.
  mods.clear();
  workshopModsById.clear();
  std::error_code ec;
  const std::string maps = Application::persistentDataPath() + "/MapDescriptors";
  if (fs::is_directory(maps, ec)) {
    auto m = std::make_shared<ModInformation>(maps);
    m->hideInModList = true;
    mods.push_back(m);
  }
  const std::string staging = ModStagingPath();
  if (fs::is_directory(staging, ec)) {
    // Just the direct subfolders count, and symbolic links are passed over. The error code form
    // stops the walk on a failure instead of throwing.
    for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec)) mods.push_back(std::make_shared<ModInformation>(it->path().string()));
  }
  // Newest content comes first. A record without content files keeps the earliest possible time
  // and so sinks to the end, and equal times keep the order in which they were found.
  std::stable_sort(mods.begin(), mods.end(),
                   [](const auto& a, const auto& b) { return a->fileCreatedTime > b->fileCreatedTime; });
}

bool ModManager::ReloadMods() {
  // A running loading routine is finished first, so the main menu never waits for it (stopping it
  // unfinished would leave the menu's pages waiting for the content forever).
  if (loadingRoutineRunning)
    while (StepLoadingRoutine()) {
    }
  SetupModInformationList();
  // A record without content ends the reload here: the new list stays in place, but the page is
  // not refreshed and contentVersion does not rise.
  for (const auto& m : mods)
    if (!m->content) return false;
  if (ModPage* page = FindObjectOfType<ModPage>(true)) page->ReloadPanels();
  ++contentVersion;
  return true;
}

// This only arms the routine; the work happens in StepLoadingRoutine. Progress and earlier error
// lines are cleared so that the dialog shows this run alone.
void ModManager::ReloadModContent() {
  contentLoadingFinished = false;
  LoadContentDialog::ShowBarPanel();
  LoadContentDialog::SetProgress(0.0f);
  LoadContentDialog::ClearErrorPanelText();
  loadingRoutineRunning = true;
  loadingRoutineSteps = 0;
  loadFiles.clear();
  loadIndex = 0;
  loadPending = false;
}

// Returns true while more steps remain. With two bundles, step 1 collects the files and shows the
// first path, step 2 loads it, step 3 shows the second, step 4 loads it and step 5 finishes. With
// no bundles, step 1 finishes at once.
bool ModManager::StepLoadingRoutine() {
  if (!loadingRoutineRunning) return false;
  ++loadingRoutineSteps;
  if (loadingRoutineSteps == 1) {
    // Drops what an earlier run loaded (with nothing loaded the catalogue stays as it is).
    if (!weaponEntrySourceMods.empty()) WeaponManager::ClearContentModWeapons();
    // Cleared after the test above, which reads this map to see whether mod weapons were loaded.
    // Map, skins and mutators refer to the mods by content or pointer, so they are dropped in the
    // same step as loadedMods.
    weaponEntrySourceMods.clear();
    loadedMods.clear();
    actorSkins.clear();
    std::erase_if(loadedMutators, [](const MutatorEntry& m) { return m.sourceMod != nullptr; });
    hasLoadErrors = false;
    // One mod can supply several bundles. Each file carries its mod along, so that loadingMod can
    // be set correctly when its turn comes.
    for (ModInformation* mod : GetActiveMods())
      if (mod && mod->content && mod->content->HasGameContent())
        for (const auto& f : mod->content->GetGameContent()) loadFiles.push_back({f.string(), mod});
  } else if (loadPending) {
    // The frame after the bundle's name was shown: load it.
    loadingMod = loadFiles[loadIndex].mod;
    // A mod with two bundles must appear once in loadedMods, or the lookups would return its
    // templates twice.
    bool known = false;
    for (const auto& m : loadedMods) known = known || m.get() == loadingMod;
    // The load stands first in the condition so that it runs for known mods too. The list of mods
    // is then searched for the shared pointer, because loadingMod is a bare one.
    if (LoadContentBundle(loadFiles[loadIndex].path) && !known)
      for (const auto& m : mods)
        if (m.get() == loadingMod) loadedMods.push_back(m);
    loadPending = false;
    ++loadIndex;
    return true;
  }
  if (loadIndex < loadFiles.size()) {
    // The value is the share of bundles already done: four files show 0, 0.25, 0.5 and 0.75. The
    // index test above rules out a division by zero.
    LoadContentDialog::SetProgress(static_cast<float>(loadIndex) / static_cast<float>(loadFiles.size()));
    LoadContentDialog::SetText(loadFiles[loadIndex].path);
    loadPending = true;
    return true;
  }
  FinishLoadingRoutine();
  return false;
}

void ModManager::FinishLoadingRoutine() {
  loadingRoutineRunning = false;
  loadingMod = nullptr;
  const long long inUse = AllocatedBytes() / 1000000;
  const long long system = SystemMemoryMb();
  // Above 1000 MB the share of what is left after 1000 MB counts; on smaller systems (where that
  // would divide by zero or less) the share of the whole memory.
  const float ratio = system > 1000 ? static_cast<float>(inUse) / static_cast<float>(system - 1000)
                                    : static_cast<float>(inUse) / static_cast<float>(std::max<long long>(system, 1));
  // With 16000 MB in the system, 14000 in use gives 14000 / 15000, about 0.93, and warns, while
  // 13000 gives about 0.87 and does not. A run without bundle files never warns.
  if (system > 0 && !loadFiles.empty() && ratio > 0.9f) {
    std::string line = MEMORY_WARNING;
    // MEMORY_WARNING must contain both markers: if find fails, replace throws out_of_range.
    line.replace(line.find("{0}"), 3, std::to_string(inUse));
    line.replace(line.find("{1}"), 3, std::to_string(system));
    Report(line);
  }
  // The highest version asked for by an active mod counts; 0 means that none asks for one.
  int required = 0;
  for (ModInformation* mod : GetActiveMods())
    if (mod) required = std::max(required, mod->requiredGameVersion);
  GameManager* gm = GameManager::instance.get();
  // A build equal to the required one is new enough, and beta builds skip the check.
  const bool tooNew = gm && !gm->isBeta && gm->buildNumber < required;
  LoadContentDialog::showVersionWarning = tooNew;
  // Errors take precedence over the version notice. The memory warning above goes through Report,
  // so it opens the error panel as well and has to come before this choice.
  if (hasLoadErrors)
    LoadContentDialog::ShowErrorPanel();
  else if (tooNew)
    LoadContentDialog::ShowVersionPanel();
  else
    LoadContentDialog::Hide();
  FinalizeLoadedModContent();
}

// Adjusts an entry before it joins the catalogue and records which mod it belongs to. False means
// there is no Weapon, or that a mod's weapon meant for AI lacks its third-person transform; in the
// second case the remaining setup still runs.
bool ModManager::PreprocessWeaponEntryPrefab(WeaponManager::WeaponEntry& entry, ModInformation* mod) {
  Weapon* weapon = entry.prefab ? entry.prefab->GetComponent<Weapon>() : nullptr;
  if (!weapon) return false;
  bool ok = true;
  // The override is applied before the transform check, so that the check can still withdraw AI
  // use.
  if (entry.usableByAiAllowOverride) entry.usableByAi = true;
  entry.isAvailableByDefault = true;
  auto& c = weapon->configuration;
  if (entry.slot == WeaponSlot::Primary && c.effInfantry == WeaponEffectiveness::Yes)
    c.effInfantry = WeaponEffectiveness::Preferred;
  if (!weapon->thirdPersonTransform) {
    // A report is made only where something is taken away: for a mod's weapon that AI could have
    // used. Otherwise the flags are cleared silently.
    if (mod && entry.usableByAi) {
      Report("- " + mod->ToString() + ": Third Person Transform not setup on " + entry.name +
             ", disabling AI from using this weapon.");
      ok = false;
    }
    entry.usableByAi = false;
    entry.usableByAiAllowOverride = false;
  }
  // Only Auto is worked out from the weapon; a distance set in the entry is kept. Melee weapons
  // are Short whatever their range, and a range exactly at DISTANCE_SHORT already counts as Mid,
  // provided it is below DISTANCE_MID.
  if (entry.distance == WeaponEntry::Distance::Auto) {
    if (weapon->IsMeleeWeapon() || c.effectiveRange < WeaponEntry::DISTANCE_SHORT)
      entry.distance = WeaponEntry::Distance::Short;
    else if (c.effectiveRange < WeaponEntry::DISTANCE_MID)
      entry.distance = WeaponEntry::Distance::Mid;
    else
      entry.distance = WeaponEntry::Distance::Far;
  }
  weapon->hasAnyAttachedColliders = !entry.prefab->GetComponentsInChildren<Collider>(true).empty();
  // The key is the entry's address, so this must be the very object that the catalogue will hold.
  if (mod) weaponEntrySourceMods[&entry] = mod;
  GameManager::SetupRecursiveLayer(entry.prefab->transform(), 15);
  // Nested weapons, inactive ones included, get the same setup as the main one.
  for (Weapon* w : entry.prefab->GetComponentsInChildren<Weapon>(true)) GameManager::SetupWeaponPrefab(w);
  return ok;
}

// Content is filed under loadingMod, which the caller must set beforehand. Standard exceptions do
// not leave this function: they become a log entry, a dialog line and a false result, so the
// routine can go on with the next bundle.
bool ModManager::LoadContentBundle(const std::string& path) {
  ModInformation* mod = loadingMod;
  try {
    GameContent::RegisterComponents();
    // The manifest and text pointers below lead into this vector, so it has to stay unchanged
    // until the end of the load.
    const std::vector<Archive::Entry> entries = Archive::ReadZip(std::filesystem::path(path));
    const Archive::Entry* manifest = nullptr;
    std::vector<TemplateLoader::Document> documents;
    std::vector<const Archive::Entry*> texts;
    for (const Archive::Entry& e : entries) {
      const std::string lower = Lower(e.name);
      // The whole entry name is compared, ignoring case: "Manifest.JSON" is the manifest, while
      // "data/manifest.json" is read as a template document. Entries with other endings are
      // ignored.
      if (lower == "manifest.json")
        manifest = &e;
      else if (EndsWith(lower, ".json"))
        documents.push_back({path + ":" + e.name, std::string(e.data.begin(), e.data.end())});
      else if (EndsWith(lower, ".lua") || EndsWith(lower, ".txt"))
        texts.push_back(&e);
    }
    if (!manifest) throw std::runtime_error("the bundle has no manifest.json naming its root template");
    const nlohmann::json m = nlohmann::json::parse(manifest->data.begin(), manifest->data.end());
    if (!m.is_object() || !m.contains("root") || !m["root"].is_string())
      throw std::runtime_error("manifest.json must be an object with the root template's name in \"root\"");
    const std::string rootName = m["root"].get<std::string>();
    TemplateLoadResult loaded = TemplateLoader::LoadDocuments(documents, false);
    GameObject* root = nullptr;
    // If several templates share the root's name, the last one is used.
    for (GameObject* t : loaded.templates)
      if (t && t->name() == rootName) root = t;
    // When the root is missing and documents failed to load, the loader's message is the likelier
    // explanation. Only when all documents loaded is the name in the manifest blamed.
    if (!root && !loaded.ok()) throw std::runtime_error(loaded.message());
    if (!root) throw std::runtime_error("the manifest names the root template " + rootName + ", which the bundle does not hold");
    // A broken document other than the root's is one line each in the dialog and on the
    // console; the rest of the bundle still loads (what named the broken template reports it).
    for (const SerialError& e : loaded.errors) Report("- " + ModText(mod) + ": Could not load " + e.ToString());
    // The id is drawn once the root is found, so a bundle that fails earlier uses up no number.
    // All texts of one bundle share it.
    const int bundleId = nextBundleId++;
    // Without a mod nothing can be registered, but the bundle's texts are still kept below.
    if (mod) {
      if (auto* w = root->GetComponent<WeaponContentMod>()) {
        mod->weaponContentMod = w;
        RegisterWeaponContent(*w);
      }
      if (auto* v = root->GetComponent<VehicleContentModComponent>()) RegisterVehicleContent(*v, *mod);
      if (auto* s = root->GetComponent<ActorSkinContentMod>()) RegisterSkinContent(*s, *mod);
      if (auto* mu = root->GetComponent<MutatorContentMod>()) {
        mod->mutatorContentMod = mu;
        RegisterMutatorContent(*mu, *mod);
      }
      if (auto* r = root->GetComponent<RequireGameVersion>()) mod->requiredGameVersion = r->version;
    }
    // The bytes are copied because the archive entries are gone once the function returns. Coming
    // last, this adds no texts when registration throws.
    for (const Archive::Entry* t : texts) bundleTextAssets.push_back({t->name, std::string(t->data.begin(), t->data.end()), bundleId});
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, "loading the content bundle " + path);
    Report("- " + ModText(mod) + ": Could not load content mod at " + path + ", details: " + e.what());
    return false;
  }
}

// With the source hooks back at null, the memory figures are read from the system again.
void ModManager::ResetStatics() {
  bundleTextAssets.clear();
  loadingMod = nullptr;
  hasLoadErrors = false;
  activeModsSource = nullptr;
  allocatedBytesSource = nullptr;
  systemMemoryMbSource = nullptr;
  LoadContentDialog::Reset();
}

// The name must match the archive entry exactly, including case and folder. If two bundles hold
// the same name, the one loaded first answers.
std::optional<int> ModManager::GetTextAssetBundleId(const std::string& name) {
  for (const BundleTextAsset& t : bundleTextAssets)
    if (t.name == name) return t.bundleId;
  return std::nullopt;
}

namespace {
// The run's reset unloads every mod and forgets the load's state.
const bool kModManagerReset = RunReset::Add("ModManager", [] {
  // The map goes before loadedMods because its values are bare pointers to mods which that list
  // keeps alive.
  ModManager::weaponEntrySourceMods.clear();
  ModManager::loadedMods.clear();
  ModManager::ResetStatics();
  ModManager::testingContentMod = false;
  ModManager::contentLoadingFinished = false;
  ModManager::workshop = nullptr;
  ModManager::ModPageHook = nullptr;
  // Numbering can start again at 1 because ResetStatics has emptied the texts that carried the old
  // ids.
  nextBundleId = 1;
});
}  // namespace

}  // namespace fp

namespace fp {

void ModManager::QueryWorkshopItemInformation() {
  if (!workshop) return;
  std::vector<uint64_t> ids;
  for (const auto& m : mods)
    if (m && m->workshopItemId != 0) ids.push_back(m->workshopItemId);
  // The answer may come after this manager is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  Ref<ModManager> self(this);
  workshop->QuickQueryItemInfo(ids, [self](bool ok, const std::vector<SteamworksWrapper::UGCQueryResult>* results) {
    if (ModManager* mm = self.get()) mm->HandleWorkshopInfo(ok, results);
  });
}

// Ignored during a match. If no install path is known yet, the record is listed without content
// and HandleItemInstalled completes it later. Title and description arrive through the query at
// the end.
void ModManager::HandleItemSubscribed(uint64_t id) {
  if (GameManager::IsIngame()) return;
  Log::Info("Subscribed to item #" + std::to_string(id));
  auto mod = ModInformation::ForWorkshopItem(id);
  if (workshop) mod->TryLoadContent(workshop->GetSubscribedItemPath(id));
  // The map stores a bare pointer; the list entry added next is what keeps the record alive after
  // this function.
  workshopModsById[id] = mod.get();
  mods.push_back(mod);
  if (ModPageHook) ModPageHook(mod.get());
  // The version rises only if the folder was already there and scanned, since a record without
  // content changes nothing that can be loaded.
  if (mod->content) ++contentVersion;
  if (workshop) {
    Ref<ModManager> self(this);
    workshop->QuickQueryItemInfo({id}, [self](bool ok, const std::vector<SteamworksWrapper::UGCQueryResult>* results) {
      if (ModManager* mm = self.get()) mm->HandleWorkshopInfo(ok, results);
    });
  }
}

// The id is not needed, because ReloadMods rebuilds the whole list.
void ModManager::HandleItemUnsubscribed(uint64_t) {
  if (GameManager::IsIngame()) return;
  Log::Info("Unsubscribed to an item, reload all mods");
  ReloadMods();
}

void ModManager::HandleItemInstalled(uint64_t id) {
  Log::Info("Workshop item was installed: #" + std::to_string(id));
  for (const auto& m : mods) {
    // Folder mods have id 0 and are skipped, so an event with id 0 can never match one of them.
    if (!m || m->workshopItemId == 0 || m->workshopItemId != id) continue;
    // The loading display ends before the scan, and so also when the scan then fails.
    m->ItemDownloadComplete();
    Log::Info("Autoloading mod " + m->title + " (item #" + std::to_string(id) + ")");
    if (workshop && m->TryLoadContent(workshop->GetSubscribedItemPath(id))) ++contentVersion;
    return;
  }
}

void ModManager::HandleWorkshopInfo(bool success, const std::vector<SteamworksWrapper::UGCQueryResult>* results) {
  // A failed query changes nothing, so the records keep the texts they already show.
  if (!success || !results) return;
  for (const SteamworksWrapper::UGCQueryResult& r : *results) {
    // Results for ids that are no longer in the map are dropped, as the list may have been rebuilt
    // while the query ran.
    auto it = workshopModsById.find(r.details.itemId);
    if (it != workshopModsById.end() && it->second) it->second->UpdateInfo(r.details.title, r.details.description);
  }
}

}  // namespace fp
