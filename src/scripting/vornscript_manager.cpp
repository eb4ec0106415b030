/*
 * Owns the script engine's life and the global event set. Start creates the engine, Update drives
 * it and sweeps dead listeners, and OnDestroy releases it. A test session may be read before or
 * after the engine exists, so its settings go through one pending record that is applied as soon
 * as an engine is there. The events and the pending record are static and shared by all managers.
 */
#include "scripting/vornscript_manager.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/game_manager.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"
#include "player/keel_input.h"
#include "scripting/script_console.h"
#include "scripting/script_engine.h"

namespace fp {

namespace {
// Built on first use, so code running during static initialisation can already reach the set. The
// pointer lets ResetEvents swap the whole set at once.
std::unique_ptr<VornscriptEvents>& Events() {
  static std::unique_ptr<VornscriptEvents> events = std::make_unique<VornscriptEvents>();
  return events;
}
// A test session read before scripting started: the registrations, and whether to start the server.
struct PendingSession {
  std::vector<std::pair<std::string, std::string>> textAssets;
  bool startDebugServer = false;
};
PendingSession& Pending() {
  static PendingSession pending;
  return pending;
}
// Text assets are registered before the debug server starts. The record is then emptied, so a
// later engine does not apply the same session again. The port is read here, not when the session
// file is parsed.
void ApplyPending(ScriptEngine& engine) {
  PendingSession& p = Pending();
  for (const auto& [name, path] : p.textAssets) engine.RegisterTextAssetPath(name, path);
  if (p.startDebugServer) engine.StartDebugServer(VornscriptManager::debugServerPort);
  p = PendingSession{};
}
}  // namespace

VornscriptManager::VornscriptManager() = default;

// Passes on only the base part: engine_ stays null and the timer starts at zero, as a unique_ptr
// cannot be copied.
VornscriptManager::VornscriptManager(const VornscriptManager& other) : MonoBehaviour(other) {}

// Defined here because destroying the unique_ptr needs the full ScriptEngine type, which the
// header only declares.
VornscriptManager::~VornscriptManager() = default;

VornscriptEvents& VornscriptManager::events() { return *Events(); }

ScriptEngine* VornscriptManager::engine() { return ScriptEngine::current(); }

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
  // Tested before a console is added below, so the banner goes only to a console that was already
  // there.
  if (ScriptConsole::instance) WriteBanner();
  // Without a console in the scene the engine's messages still need one.
  if (!ScriptConsole::instance) gameObject()->AddComponent<ScriptConsole>();
  StartEngine();
}

void VornscriptManager::StartEngine() {
  try {
    engine_ = std::make_unique<ScriptEngine>();
    // Scripts see "GameEvents" as the live event set from now on, not as the type.
    engine_->Set("GameEvents", engine_->CreateScriptValue(&events()));
    ApplyPending(*engine_);
  } catch (const std::exception& e) {
    ScriptConsole::LogException(e, "Scripting could not start");
    // Also reached when applying the pending session throws. Update checks for null, so the
    // console key and listener cleaning keep working without an engine.
    engine_.reset();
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
  eventCleanTimer_ += Time::deltaTime();
  // With frames of 0.4 seconds the sum runs 0.4, 0.8, 1.2, so the third frame cleans. The timer
  // restarts from zero and the extra 0.2 is dropped.
  if (eventCleanTimer_ >= EVENT_CLEAN_INTERVAL) {
    eventCleanTimer_ = 0.0f;
    events().CollectGarbage();
  }
}

void VornscriptManager::OnDestroy() { engine_.reset(); }

void VornscriptManager::OnStartTestSession(const std::string&) {
  const std::string path = (std::filesystem::path(ModManager::ModStagingPath()) / "reloadable.json").string();
  Log::Info("Parse reloadable.json file at " + path);
  std::error_code ec;
  // The error_code form reports a failed lookup as false instead of throwing, so a missing file
  // ends in the log message.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Error("No test session description file found.");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const std::exception& e) {
    // A malformed file is reported and the game goes on without a test session.
    Log::Error("The test session file " + path + " is not valid JSON: " + e.what());
    return;
  }
  Log::Info("Loading reloadable.json file");
  std::vector<std::string> entries;
  // A document of another shape gives an empty list, and entries that are not strings are skipped:
  // ["a.txt", 5] yields one entry.
  if (doc.is_object() && doc.contains("textAssets") && doc["textAssets"].is_array())
    for (const auto& e : doc["textAssets"])
      if (e.is_string()) entries.push_back(e.get<std::string>());
  Log::Info("text assets: " + std::to_string(entries.size()));
  PendingSession& pending = Pending();
  for (const std::string& entry : entries) {
    std::filesystem::path file(entry);
    // The extension test is case-sensitive, so "a.TXT" is skipped. An accepted "maps/a.txt" is
    // registered under the name "a" with its path as listed.
    if (!std::filesystem::is_regular_file(file, ec) || file.extension().string() != ".txt") continue;
    pending.textAssets.emplace_back(file.stem().string(), entry);
  }
  // Set even when no text asset was accepted; a readable session file is enough to ask for the
  // server.
  pending.startDebugServer = true;
  if (ScriptEngine* engine = ScriptEngine::current()) ApplyPending(*engine);
}

void VornscriptManager::ResetEvents() { Events() = std::make_unique<VornscriptEvents>(); }

namespace {
// The run's reset drops every script event listener.
const bool kVornscriptManagerReset = RunReset::Add("VornscriptManager", [] {
  VornscriptManager::ResetEvents();
  Pending() = PendingSession{};
  VornscriptManager::debugServerPort = ScriptDebugServer::DEFAULT_PORT;
});
}  // namespace

}  // namespace fp
