#include "mods/mod_manager.h"

#include "core/game_manager.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "scripting/script_console.h"

namespace fp {

void ModManager::Awake() {
  if (!instance) instance = this;
}

void ModManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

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

void ModManager::FinalizeLoadedModContent() {
  contentLoadingFinished = true;
  if (GameManager* gm = GameManager::instance.get()) gm->OnAllContentLoaded();
}

}  // namespace fp
