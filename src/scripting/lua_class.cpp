/*
 * Instantiates a script class from a Lua table and gives C++ code access to the resulting object.
 * The constructor finds the class and creates the instance; Get and Set then work on that
 * instance, and GetMethod finds a function on the class that Method::Call runs with it.
 */
#include "scripting/lua_class.h"

#include <cctype>
#include <stdexcept>

#include "scripting/script_console.h"
#include "scripting/script_engine.h"

namespace fp {

LuaClass::LuaClass(ScriptEngine& e, const LuaValue& environment, const std::string& className) : engine(&e) {
  try {
    LuaValue cls = environment.IsTable() ? environment.RawGet(className) : LuaValue();
    if (cls.IsNil()) throw std::runtime_error("no such table exists");
    if (!cls.IsTable()) throw std::runtime_error("class is not a table");
    LuaValue meta = e.GetMetatable(cls);
    if (meta.IsNil()) throw std::runtime_error("no metatable");
    // new wins over the metatable's __call, and either gets the class table as its argument. A
    // class without a metatable is refused even if it has new.
    LuaValue constructor = cls.RawGet("new");
    if (!constructor.IsFunction()) {
      constructor = meta.IsTable() ? meta.RawGet("__call") : LuaValue();
      if (!constructor.IsFunction()) throw std::runtime_error("no new/__call function");
    }
    prototype = cls;
    self = e.Call(constructor, cls);
  } catch (const std::exception& error) {
    // Errors end here as a log entry; self is left nil, so Get returns nil and Set does nothing.
    ScriptConsole::LogException(error, ScriptConsole::Format("Unable to instantiate class '{0}'", {className}));
    self = {};
  }
}

LuaValue LuaClass::Get(const std::string& name) const {
  if (self.IsNil()) return {};
  LuaValue v = self.RawGet(name);
  if (v.IsNil() && prototype.IsTable()) v = prototype.RawGet(name);
  return v;
}

void LuaClass::Set(const std::string& name, const LuaValue& value) const {
  if (!self.IsTable()) return;
  self.RawSet(name, value);
}

// "on_fire" gives OnFire, onFire, on_fire and On_fire, in the order GetMethod tries them. A single
// underscore at the start is kept and one at the end is dropped from the camel forms.
std::vector<std::string> LuaClass::NameCandidates(const std::string& name) {
  std::string camel;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '_' && i > 0) {
      if (i + 1 < name.size()) {
        camel += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i + 1])));
        ++i;
      }
      continue;
    }
    camel += name[i];
  }
  auto upperFirst = [](std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
  };
  return {upperFirst(camel), camel, name, upperFirst(name)};
}

LuaClass::Method LuaClass::GetMethod(const std::string& name) const {
  Method m;
  if (!prototype.IsTable()) return m;
  for (const std::string& candidate : NameCandidates(name)) {
    LuaValue f = prototype.RawGet(candidate);
    if (!f.IsNil()) {
      // A raw pointer, so the Method must not be used after this LuaClass is gone.
      m.owner = this;
      m.function = f;
      return m;
    }
  }
  return m;
}

LuaValue LuaClass::Method::Call(const std::vector<LuaValue>& values) const {
  if (!*this || !owner->engine) return {};
  return owner->engine->CallValues(function, owner->self, values);
}

}  // namespace fp
