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
#include "scripting/script_engine.h"
#include "support/engine_fixture.h"

namespace fp::test {

// The game's own built-in libraries, in the content folder.
inline std::string BuiltinScriptFolder() { return Application::dataPath() + "/" + ScriptEngine::BUILTIN_SCRIPT_FOLDER; }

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

  GameObject* consoleObject = nullptr;
  ScriptConsole* console = nullptr;
  std::unique_ptr<ScriptEngine> engine;
};

}  // namespace fp::test
