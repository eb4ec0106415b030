#pragma once
// The scene component that switches scripting on: on its first frame it writes the console
// banner and starts the script engine; each frame it toggles the console on the Console key and
// reloads scripts on the ReloadScripts key (in content-mod test mode only). It also holds the
// global event set, which exists before any soldier or weapon.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "scripting/script_debug_server.h"
#include "scripting/vornscript_events.h"

namespace fp {

class ScriptEngine;

class VornscriptManager : public MonoBehaviour {
 public:
  VornscriptManager();
  // A copy (of a template) starts its own engine when it starts.
  VornscriptManager(const VornscriptManager& other);
  ~VornscriptManager() override;

  static VornscriptEvents& events();
  // The running script engine, or null before a manager has started (or when start-up failed).
  static ScriptEngine* engine();
  // Drops every script listener (a new session of scripts starts clean).
  static void ResetEvents();
  // The test session ("-testsession"): reads "reloadable.json" of the mod staging folder, registers
  // each listed ".txt" file as the source of the text asset of its name, and starts the script
  // debug server. The argument is not used. Before scripting has started, this is kept and applied
  // when the engine starts.
  static void OnStartTestSession(const std::string& unused = {});
  // The port the test session's debug server listens on (0: one the system picks).
  static inline int debugServerPort = ScriptDebugServer::DEFAULT_PORT;
  // Seconds of scaled game time between two cleanings of the events' listeners.
  static constexpr float EVENT_CLEAN_INTERVAL = 1.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The banner lines, as written to the console.
  static void WriteBanner();

 private:
  void StartEngine();
  std::unique_ptr<ScriptEngine> engine_;
  float eventCleanTimer_ = 0.0f;
};

}  // namespace fp
