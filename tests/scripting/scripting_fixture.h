#pragma once
// A clean engine with a console and a script engine that reads its built-in libraries from the
// source tree; console lines and the engine log are at hand for the checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "scripting/proxies/object_cache.h"
#include "scripting/script_console.h"
#include "mods/mod_manager.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"

namespace fp::test {

// The game's own built-in libraries, in the content folder.
inline std::string BuiltinScriptFolder() { return Application::dataPath() + "/" + ScriptEngine::BUILTIN_SCRIPT_FOLDER; }

// Error lines of the log that hold the text.
inline int CountErrors(const LogCapture& log, const std::string& text) {
  int n = 0;
  for (const LogEntry& e : log.Entries())
    if (e.level == LogLevel::Error && e.message.find(text) != std::string::npos) ++n;
  return n;
}

class ScriptingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    consoleObject = GameObject::Create("Console");
    console = consoleObject->AddComponent<ScriptConsole>();
    ScriptConsole::instance = console;
  }
  void TearDown() override {
    engine.reset();
    ObjectCache::Clear();
    EngineTest::TearDown();
  }
  ScriptEngine& Engine(LuaOptions options = ScriptEngine::DefaultOptions()) {
    if (!engine) engine = std::make_unique<ScriptEngine>(options, BuiltinScriptFolder());
    return *engine;
  }
  // Whether a console line holds the text.
  bool ConsoleHas(const std::string& text) const {
    for (const std::string& line : console->lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  LuaValue Run(const std::string& source, const LuaValue& env = {}) {
    auto values = Engine().lua().Run(source, "test", env);
    return values.empty() ? LuaValue() : values[0];
  }

  // The engine with "GameEvents" set to the live event set, as the scripting manager leaves it.
  ScriptEngine& EngineWithEvents() {
    ScriptEngine& e = Engine();
    e.Set("GameEvents", e.CreateScriptValue(&VornscriptManager::events()));
    return e;
  }
  // A bundle's text asset, as the mod manager records it.
  static void AddTextAsset(const std::string& name, const std::string& text, int bundleId = 7) {
    ModManager::bundleTextAssets.push_back({name + ".txt", text, bundleId});
  }
  // A scripted behaviour on a new object, made from the source (a text asset named `source`)
  // with the class `cls` (empty: the asset's name). Awake runs when the object becomes active.
  ScriptedBehaviour* Behaviour(const std::string& source, const std::string& cls = {}, GameObject* object = nullptr,
                               std::vector<NamedTarget> targets = {}) {
    EngineWithEvents();
    GameObject* go = object ? object : GameObject::Create(source + " object");
    bool wasActive = go->activeSelf();
    go->SetActive(false);
    auto* b = go->AddComponent<ScriptedBehaviour>();
    b->source = source;
    b->behaviour = cls;
    b->targets = std::move(targets);
    go->SetActive(wasActive || !object);
    return b;
  }
  // The values a script appended to the shared global list `log`, as text.
  std::vector<std::string> ScriptLog() {
    std::vector<std::string> out;
    LuaValue log = Engine().lua().GetGlobal("log");
    for (std::size_t i = 1; log.IsTable() && i <= log.Length(); ++i) out.push_back(log.RawGet(static_cast<int>(i)).ToString());
    return out;
  }
  void ClearScriptLog() { Engine().lua().SetGlobal("log", Engine().lua().NewTable()); }

  GameObject* consoleObject = nullptr;
  ScriptConsole* console = nullptr;
  std::unique_ptr<ScriptEngine> engine;
};

}  // namespace fp::test
