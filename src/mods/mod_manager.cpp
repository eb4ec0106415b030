#include "mods/mod_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/game_manager.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "core/game_content.h"
#include "engine/io/archive.h"
#include "engine/physics/collider.h"
#include "engine/runtime/application.h"
#include "engine/runtime/run_reset.h"
#include "engine/serial/template_loader.h"
#include "mods/content_bundle_components.h"
#include "mods/load_content_dialog.h"
#include "mods/skin_content_mod.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "mods/vehicle_content_mod.h"
#include "scripting/script_console.h"

namespace fp {

void ModManager::Awake() { SingletonComponent::Awake(); }

void ModManager::Update() {
  if (instance.get() != this) return;
  if (!startedLoading) {
    startedLoading = true;
    ReloadMods();
    GameManager* gm = GameManager::instance.get();
    if (contentLoadingFinished || !gm || gm->testContentModMode) return;
    if (noContentMods) {
      FinalizeLoadedModContent();
      return;
    }
    ReloadModContent();
  }
  if (loadingRoutineRunning) StepLoadingRoutine();
}

void ModManager::OnDestroy() { SingletonComponent::OnDestroy(); }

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
  }
}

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
      if (m->prefab) Instantiate(m->prefab.get());
    } catch (const std::exception& e) {
      Log::Exception(e, "spawning the mutator " + m->name);
    }
  }
}

ModInformation* ModManager::GetWeaponEntrySourceMod(const WeaponManager::WeaponEntry* entry) {
  auto it = weaponEntrySourceMods.find(entry);
  return it == weaponEntrySourceMods.end() ? nullptr : it->second;
}

void ModManager::ClearContentModData() {
  auto& all = WeaponManager::allWeapons;
  all.erase(std::remove_if(all.begin(), all.end(), [](const auto& e) { return GetWeaponEntrySourceMod(e.get()); }),
            all.end());
  weaponEntrySourceMods.clear();
  loadedMods.clear();
}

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
  std::string folder = p.parent_path().string();
  if (folder.empty()) folder = ".";
  auto mod = std::make_shared<ModInformation>(folder);
  loadingMod = mod.get();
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

std::vector<ModManager::ModPrefab> ModManager::GetModVehiclePrefabs(int vehicleType) {
  std::vector<ModPrefab> out;
  for (const auto& mod : loadedMods)
    if (mod && mod->vehicleContentMod)
      if (GameObject* p = mod->vehicleContentMod->GetVehiclePrefab(static_cast<VehicleSpawner::VehicleSpawnType>(vehicleType)))
        out.push_back({Ref<GameObject>(p), mod.get()});
  return out;
}

GameObject* ModManager::GetVehiclePrefabByName(const std::string& name, const ModInformation* mod) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string wanted = lower(name);
  std::vector<ModPrefab> candidates;
  for (GameObject* t : TemplateLibrary::All())
    if (t && !t->transform()->parent() && lower(t->name()) == wanted) candidates.push_back({Ref<GameObject>(t), nullptr});
  for (int type = 0; type < VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT; ++type)
    for (const ModPrefab& p : GetModVehiclePrefabs(type))
      if (p.prefab && lower(p.prefab->name()) == wanted) candidates.push_back(p);
  for (int type = 0; type < TurretSpawner::TURRET_SPAWN_TYPE_COUNT; ++type)
    for (const ModPrefab& p : GetModTurretPrefabs(type))
      if (p.prefab && lower(p.prefab->name()) == wanted) candidates.push_back(p);
  if (candidates.empty()) {
    Log::Warning("Could not find prefab of name " + name);
    return nullptr;
  }
  for (const ModPrefab& p : candidates)
    if (p.mod == mod) return p.prefab.get();
  return candidates.back().prefab.get();
}

std::vector<ModManager::ModPrefab> ModManager::GetModTurretPrefabs(int turretType) {
  std::vector<ModPrefab> out;
  for (const auto& mod : loadedMods)
    if (mod && mod->vehicleContentMod)
      if (GameObject* p = mod->vehicleContentMod->GetVehiclePrefab(static_cast<TurretSpawner::TurretSpawnType>(turretType)))
        out.push_back({Ref<GameObject>(p), mod.get()});
  return out;
}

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

ModInformation* ModManager::GetSkinSourceMod(const ActorSkin* skin) {
  if (!skin) return nullptr;
  for (const auto& mod : loadedMods)
    if (mod && mod->skinContentMod)
      for (const auto& s : mod->skinContentMod->skins)
        if (s.get() == skin) return mod.get();
  return nullptr;
}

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

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ModText(const ModInformation* mod) { return mod ? mod->ToString() : std::string("Built-in"); }

void Report(const std::string& line) {
  LoadContentDialog::AppendError(line);
  ModManager::hasLoadErrors = true;
}

long long AllocatedBytes() {
  if (ModManager::allocatedBytesSource) return ModManager::allocatedBytesSource();
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * 4096;
}

long long SystemMemoryMb() {
  if (ModManager::systemMemoryMbSource) return ModManager::systemMemoryMbSource();
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && size > 0 ? static_cast<long long>(pages) * size / (1024 * 1024) : 0;
}

int nextBundleId = 1;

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
    if (ModManager::weaponEntrySourceMods.count(entry.get())) {
      Report("- " + ModText(ModManager::loadingMod) + ": Did not load weapon entry " + entry->name +
             " twice.");
      continue;
    }
    if (!ModManager::PreprocessWeaponEntryPrefab(*entry, ModManager::loadingMod)) ModManager::hasLoadErrors = true;
    WeaponManager::AddWeaponEntry(entry);
  }
}

void RegisterVehicleContent(VehicleContentModComponent& component, ModInformation& mod) {
  auto record = std::make_shared<VehicleContentMod>();
  std::vector<GameObject*> prepared;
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
  mod.ownedVehicleContent = record;
  mod.vehicleContentMod = record.get();
}

void RegisterSkinContent(ActorSkinContentMod& component, ModInformation& mod) {
  auto record = std::make_shared<SkinContentMod>();
  for (const BundleSkin& s : component.skins) {
    auto skin = std::make_shared<ActorSkin>();
    skin->name = s.name;
    record->skins.push_back(skin);
    if (ModManager* mm = ModManager::instance.get()) mm->actorSkins.push_back(skin);
  }
  mod.ownedSkinContent = record;
  mod.skinContentMod = record.get();
}

void RegisterMutatorContent(MutatorContentMod& component, ModInformation& mod) {
  for (const BundleMutator& m : component.mutators) {
    if (!m.mutatorPrefab) {
      Report("- " + ModText(&mod) + ": Could not load mutator prefab from mutator entry " + m.name);
      continue;
    }
    MutatorEntry entry;
    entry.name = m.name;
    entry.sourceMod = &mod;
    entry.prefab = m.mutatorPrefab;
    // Mutators of a tested bundle start enabled, all others disabled.
    entry.isEnabled = GameManager::IsTestingContentMod() || ModManager::testingContentMod;
    if (ModManager* mm = ModManager::instance.get()) mm->loadedMutators.push_back(entry);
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
    for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec)) mods.push_back(std::make_shared<ModInformation>(it->path().string()));
  }
  std::stable_sort(mods.begin(), mods.end(),
                   [](const auto& a, const auto& b) { return a->fileCreatedTime > b->fileCreatedTime; });
}

bool ModManager::ReloadMods() {
  // A running loading routine is finished first, so the main menu never waits for it.
  if (loadingRoutineRunning)
    while (StepLoadingRoutine()) {
    }
  SetupModInformationList();
  for (const auto& m : mods)
    if (!m->content) return false;
  ++contentVersion;
  return true;
}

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

bool ModManager::StepLoadingRoutine() {
  if (!loadingRoutineRunning) return false;
  ++loadingRoutineSteps;
  if (loadingRoutineSteps == 1) {
    // Drops what an earlier run loaded (with nothing loaded the catalogue stays as it is).
    if (!weaponEntrySourceMods.empty()) WeaponManager::ClearContentModWeapons();
    weaponEntrySourceMods.clear();
    loadedMods.clear();
    actorSkins.clear();
    hasLoadErrors = false;
    for (ModInformation* mod : GetActiveMods())
      if (mod && mod->content && mod->content->HasGameContent())
        for (const auto& f : mod->content->GetGameContent()) loadFiles.push_back({f.string(), mod});
  } else if (loadPending) {
    // The frame after the bundle's name was shown: load it.
    loadingMod = loadFiles[loadIndex].mod;
    bool known = false;
    for (const auto& m : loadedMods) known = known || m.get() == loadingMod;
    if (LoadContentBundle(loadFiles[loadIndex].path) && !known)
      for (const auto& m : mods)
        if (m.get() == loadingMod) loadedMods.push_back(m);
    loadPending = false;
    ++loadIndex;
    return true;
  }
  if (loadIndex < loadFiles.size()) {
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
  if (system > 0 && !loadFiles.empty() && ratio > 0.9f) {
    std::string line = MEMORY_WARNING;
    line.replace(line.find("{0}"), 3, std::to_string(inUse));
    line.replace(line.find("{1}"), 3, std::to_string(system));
    Report(line);
  }
  int required = 0;
  for (ModInformation* mod : GetActiveMods())
    if (mod) required = std::max(required, mod->requiredGameVersion);
  GameManager* gm = GameManager::instance.get();
  const bool tooNew = gm && !gm->isBeta && gm->buildNumber < required;
  LoadContentDialog::showVersionWarning = tooNew;
  if (hasLoadErrors)
    LoadContentDialog::ShowErrorPanel();
  else if (tooNew)
    LoadContentDialog::ShowVersionPanel();
  else
    LoadContentDialog::Hide();
  FinalizeLoadedModContent();
}

bool ModManager::PreprocessWeaponEntryPrefab(WeaponManager::WeaponEntry& entry, ModInformation* mod) {
  Weapon* weapon = entry.prefab ? entry.prefab->GetComponent<Weapon>() : nullptr;
  if (!weapon) return false;
  bool ok = true;
  if (entry.usableByAiAllowOverride) entry.usableByAi = true;
  entry.isAvailableByDefault = true;
  auto& c = weapon->configuration;
  if (entry.slot == WeaponSlot::Primary && c.effInfantry == WeaponEffectiveness::Yes)
    c.effInfantry = WeaponEffectiveness::Preferred;
  if (!weapon->thirdPersonTransform) {
    if (mod && entry.usableByAi) {
      Report("- " + mod->ToString() + ": Third Person Transform not setup on " + entry.name +
             ", disabling AI from using this weapon.");
      ok = false;
    }
    entry.usableByAi = false;
    entry.usableByAiAllowOverride = false;
  }
  if (entry.distance == WeaponEntry::Distance::Auto) {
    if (weapon->IsMeleeWeapon() || c.effectiveRange < WeaponEntry::DISTANCE_SHORT)
      entry.distance = WeaponEntry::Distance::Short;
    else if (c.effectiveRange < WeaponEntry::DISTANCE_MID)
      entry.distance = WeaponEntry::Distance::Mid;
    else
      entry.distance = WeaponEntry::Distance::Far;
  }
  weapon->hasAnyAttachedColliders = !entry.prefab->GetComponentsInChildren<Collider>(true).empty();
  if (mod) weaponEntrySourceMods[&entry] = mod;
  GameManager::SetupRecursiveLayer(entry.prefab->transform(), 15);
  for (Weapon* w : entry.prefab->GetComponentsInChildren<Weapon>(true)) GameManager::SetupWeaponPrefab(w);
  return ok;
}

bool ModManager::LoadContentBundle(const std::string& path) {
  ModInformation* mod = loadingMod;
  try {
    GameContent::RegisterComponents();
    const std::vector<Archive::Entry> entries = Archive::ReadZip(std::filesystem::path(path));
    const Archive::Entry* manifest = nullptr;
    std::vector<TemplateLoader::Document> documents;
    std::vector<const Archive::Entry*> texts;
    for (const Archive::Entry& e : entries) {
      const std::string lower = Lower(e.name);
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
    TemplateLoadResult loaded = TemplateLoader::LoadDocuments(documents);
    if (!loaded.ok()) throw std::runtime_error(loaded.message());
    GameObject* root = nullptr;
    for (GameObject* t : loaded.templates)
      if (t && t->name() == rootName) root = t;
    if (!root) throw std::runtime_error("the manifest names the root template " + rootName + ", which the bundle does not hold");
    const int bundleId = nextBundleId++;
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
    for (const Archive::Entry* t : texts) bundleTextAssets.push_back({t->name, std::string(t->data.begin(), t->data.end()), bundleId});
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, "loading the content bundle " + path);
    Report("- " + ModText(mod) + ": Could not load content mod at " + path + ", details: " + e.what());
    return false;
  }
}

void ModManager::ResetStatics() {
  bundleTextAssets.clear();
  loadingMod = nullptr;
  hasLoadErrors = false;
  activeModsSource = nullptr;
  allocatedBytesSource = nullptr;
  systemMemoryMbSource = nullptr;
  LoadContentDialog::Reset();
}

std::optional<int> ModManager::GetTextAssetBundleId(const std::string& name) {
  for (const BundleTextAsset& t : bundleTextAssets)
    if (t.name == name) return t.bundleId;
  return std::nullopt;
}

namespace {
// The run's reset unloads every mod and forgets the load's state.
const bool kModManagerReset = RunReset::Add("ModManager", [] {
  ModManager::weaponEntrySourceMods.clear();
  ModManager::loadedMods.clear();
  ModManager::ResetStatics();
  ModManager::testingContentMod = false;
  ModManager::contentLoadingFinished = false;
});
}  // namespace

}  // namespace fp
