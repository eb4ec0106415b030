#include "mods/mod_manager.h"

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

}  // namespace fp
