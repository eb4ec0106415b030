#include "scripting/vornscript_manager.h"

#include <filesystem>
#include <memory>

#include "core/game_manager.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"
#include "player/keel_input.h"
#include "scripting/script_console.h"
#include "scripting/script_engine.h"

namespace fp {

namespace {
std::unique_ptr<VornscriptEvents>& Events() {
  static std::unique_ptr<VornscriptEvents> events = std::make_unique<VornscriptEvents>();
  return events;
}
ScriptEngine*& CurrentEngine() {
  static ScriptEngine* engine = nullptr;
  return engine;
}
}  // namespace

VornscriptManager::VornscriptManager() = default;

VornscriptManager::VornscriptManager(const VornscriptManager& other) : MonoBehaviour(other) {}

VornscriptManager::~VornscriptManager() {
  if (CurrentEngine() == engine_.get()) CurrentEngine() = nullptr;
}

VornscriptEvents& VornscriptManager::events() { return *Events(); }

ScriptEngine* VornscriptManager::engine() { return CurrentEngine(); }

void VornscriptManager::WriteBanner() {
  ScriptConsole::LogInfo("Dunmarch Console");
  ScriptConsole::LogInfo("Scripts of content mods print here; their errors are counted while a mod is tested.");
  ScriptConsole::LogInfo("");
  ScriptConsole::LogInfo("Use {0} to toggle console", KeelInput::GetInput(KeelInput::KeyBinds::Console).PositiveLabel());
  ScriptConsole::LogInfo("Use {0} to reload scripts (Only available in test mode)",
                         KeelInput::GetInput(KeelInput::KeyBinds::ReloadScripts).PositiveLabel());
  ScriptConsole::LogInfo("");
}

void VornscriptManager::Start() {
  if (ScriptConsole::instance) WriteBanner();
  // Without a console in the scene the engine's messages still need one.
  if (!ScriptConsole::instance) gameObject()->AddComponent<ScriptConsole>();
  try {
    engine_ = std::make_unique<ScriptEngine>();
    CurrentEngine() = engine_.get();
  } catch (const std::exception& e) {
    ScriptConsole::LogException(e, "Scripting could not start");
  }
}

void VornscriptManager::Update() {
  ScriptConsole* console = ScriptConsole::instance.get();
  if (console && KeelInput::GetButtonDown(KeelInput::KeyBinds::Console)) console->Toggle();
  if (KeelInput::GetButtonDown(KeelInput::KeyBinds::ReloadScripts)) {
    if (GameManager::IsTestingContentMod()) {
      if (engine_) engine_->ReloadScripts();
    } else {
      ScriptConsole::LogInfo("Script reloading is only available in Test mode");
    }
  }
  if (engine_) engine_->Update(Time::deltaTime());
}

void VornscriptManager::OnDestroy() {
  if (CurrentEngine() == engine_.get()) CurrentEngine() = nullptr;
  engine_.reset();
}

void VornscriptManager::OnStartTestSession(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("Script test session: no test file at '" + path + "'");
    return;
  }
  Log::Info("Script test session file: " + path + " (the script debug server is not available in this build)");
}

void VornscriptManager::ResetEvents() { Events() = std::make_unique<VornscriptEvents>(); }

namespace {
// The run's reset drops every script event listener.
const bool kVornscriptManagerReset = RunReset::Add("VornscriptManager", [] {
  VornscriptManager::ResetEvents();
});
}  // namespace

}  // namespace fp
