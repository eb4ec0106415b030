#pragma once
// The scene component that switches scripting on: on its first frame it writes the console
// banner and starts the script engine; each frame it toggles the console on the Console key and
// reloads scripts on the ReloadScripts key (in content-mod test mode only). It also holds the
// global event set, which exists before any soldier or weapon.
#include <memory>
#include <string>

#include "engine/object/component.h"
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
  // The script test tools for a staged mod: reads its test file. The script debug server is not
  // part of this build, so a found file is only reported.
  static void OnStartTestSession(const std::string& path);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The banner lines, as written to the console.
  static void WriteBanner();

 private:
  std::unique_ptr<ScriptEngine> engine_;
};

}  // namespace fp
