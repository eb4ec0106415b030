#include "scripting/script_event_manager.h"
#include "engine/runtime/run_reset.h"

namespace fp {

std::map<ScriptEventManager::Key, std::shared_ptr<void>>& ScriptEventManager::Cache() {
  static std::map<Key, std::shared_ptr<void>> cache;
  return cache;
}

namespace {
// The run's reset forgets the wrapped events of the objects it destroyed.
const bool kScriptEventManagerReset = RunReset::Add("ScriptEventManager", [] {
  ScriptEventManager::Clear();
});
}  // namespace

}  // namespace fp
