#pragma once
// The host's view of one script class instance: the class table (prototype) of an environment and
// the instance table its constructor made. Methods are raw fields of the class table, found
// through the name variants of GetMethod.
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"

namespace fp {

class ScriptEngine;

class LuaClass {
 public:
  struct Method {
    const LuaClass* owner = nullptr;
    LuaValue function;
    explicit operator bool() const { return owner != nullptr && !function.IsNil(); }
    // Calls the function with the instance table first, then the values, through the engine's
    // guarded call; nil when the method is nil or the call failed.
    LuaValue Call(const std::vector<LuaValue>& values = {}) const;
  };

  LuaClass() = default;
  // Instantiates the class of that name in the environment; a failure ("no such table exists",
  // "class is not a table", "no metatable", "no new/__call function") is logged as
  // "Unable to instantiate class '<name>'" and leaves the class without an instance.
  LuaClass(ScriptEngine& engine, const LuaValue& environment, const std::string& className);

  explicit operator bool() const { return engine != nullptr && !prototype.IsNil() && !self.IsNil(); }

  // The instance's raw field, else the class table's raw field; nil without an instance.
  LuaValue Get(const std::string& name) const;
  // A raw write into the instance table; nothing without an instance.
  void Set(const std::string& name, const LuaValue& value) const;
  Method GetMethod(const std::string& name) const;
  template <class T>
  LuaValue ToScript(const T& value) const;

  // The names a requested method is looked for under, in order: on_actor_died is looked for as
  // OnActorDied, onActorDied, on_actor_died and On_actor_died.
  static std::vector<std::string> NameCandidates(const std::string& name);

  ScriptEngine* engine = nullptr;
  LuaValue prototype;
  LuaValue self;
};

}  // namespace fp

#include "scripting/script_engine.h"

template <class T>
fp::LuaValue fp::LuaClass::ToScript(const T& value) const {
  if (!engine) return {};
  try {
    return engine->CreateScriptValue(value);
  } catch (const std::exception&) {
    return {};
  }
}
