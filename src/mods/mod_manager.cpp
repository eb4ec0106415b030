#include "mods/mod_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "mods/skin_content_mod.h"
#include "mods/vehicle_content_mod.h"
#include "scripting/script_console.h"

namespace fp {
namespace {
constexpr std::uintmax_t MAX_BUNDLE_BYTES = std::uintmax_t{64} << 20;
}  // namespace

void ModManager::Awake() { SingletonComponent::Awake(); }

void ModManager::Update() {
  if (contentLoadingFinished || instance.get() != this) return;
  GameManager* gm = GameManager::instance.get();
  if (gm && !gm->testContentModMode) FinalizeLoadedModContent();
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
  try {
    for (MutatorEntry* m : GetAllEnabledMutators())
      if (m->prefab) Instantiate(m->prefab.get());
  } catch (const std::exception& e) {
    Log::Exception(e, "spawning the enabled mutators");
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
  std::ifstream in(p, std::ios::binary);
  if (!in.good()) {
    error = "content bundle " + path + " cannot be read";
    return nullptr;
  }
  // A bundle is a JSON document; anything else (random bytes, a file of another kind) is refused
  // with where it stopped reading, so no damaged bundle is reported as loaded.
  const std::uintmax_t size = fs::file_size(p, ec);
  if (ec || size > MAX_BUNDLE_BYTES) {
    error = "content bundle " + path + (ec ? " cannot be read: " + ec.message() : " is larger than " +
                                                  std::to_string(MAX_BUNDLE_BYTES >> 20) + " MB");
    return nullptr;
  }
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = "content bundle " + path + " cannot be read";
    return nullptr;
  }
  try {
    (void)nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = "content bundle " + path + " is not a content bundle (" + e.what() + ")";
    return nullptr;
  }
  auto mod = std::make_shared<ModInformation>();
  mod->title = p.stem().string();
  mod->directoryName = p.parent_path().filename().string();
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
