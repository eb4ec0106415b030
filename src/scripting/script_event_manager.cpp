#include "scripting/script_event_manager.h"

namespace fp {

std::map<ScriptEventManager::Key, std::shared_ptr<void>>& ScriptEventManager::Cache() {
  static std::map<Key, std::shared_ptr<void>> cache;
  return cache;
}

}  // namespace fp
