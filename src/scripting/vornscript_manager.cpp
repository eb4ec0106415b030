#include "scripting/vornscript_manager.h"

#include <filesystem>
#include <memory>

#include "engine/runtime/log.h"

namespace fp {

namespace {
std::unique_ptr<VornscriptEvents>& Events() {
  static std::unique_ptr<VornscriptEvents> events = std::make_unique<VornscriptEvents>();
  return events;
}
}  // namespace

VornscriptEvents& VornscriptManager::events() { return *Events(); }

void VornscriptManager::OnStartTestSession(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("Script test session: no test file at '" + path + "'");
    return;
  }
  Log::Info("Script test session file: " + path + " (the script debug server is not available in this build)");
}

void VornscriptManager::ResetEvents() { Events() = std::make_unique<VornscriptEvents>(); }

}  // namespace fp
