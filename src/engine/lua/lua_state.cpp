#include "engine/lua/lua_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/lua/lua_internal.h"
#include "engine/runtime/log.h"

namespace fp {

namespace lua_detail {

namespace {

// The allocator keeps the count of bytes the state holds. While a script runs (an entry is
// open) it refuses to grow past the limit; the interpreter then collects and, failing that,
// raises a memory error. Host work outside scripts is never refused.
void* Allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
  auto* core = static_cast<Core*>(ud);
  std::size_t old = block ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    core->memoryUsed -= old;
    return nullptr;
  }
  std::size_t limit = core->options.memoryLimit;
  if (newSize > old && limit != 0 && core->entryDepth > 0 && core->memoryUsed - old + newSize > limit) {
    core->memoryExceeded = true;
    // The interpreter collects and asks again for the same block; refused twice, it raises a
    // memory error.
    if (core->refusalPending && core->refusedBlock == block && core->refusedSize == newSize) {
      core->memoryExhausted = true;
      // The hook then stops the main thread at its next instruction; a coroutine stops within a
      // hook step, or when control returns to the host.
      lua_sethook(core->L, CountHook, LUA_MASKCOUNT, 1);
    }
    core->refusalPending = true;
    core->refusedBlock = block;
    core->refusedSize = newSize;
    return nullptr;
  }
  void* grown = std::realloc(block, newSize);
  if (!grown) return nullptr;
  if (newSize > old) core->refusalPending = false;
  core->memoryUsed = core->memoryUsed - old + newSize;
  return grown;
}

// An error outside any protected call: turn it into a host exception instead of an abort.
int Panic(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  throw LuaError(LuaErrorKind::Runtime, std::string("unprotected Lua error: ") + (text ? text : "(no message)"));
}

}  // namespace

void CountHook(lua_State* L, lua_Debug*) {
  Core& core = CoreOf(L);
  if (core.memoryExhausted) {
    // A script that caught its memory error with pcall goes no further: every instruction fails.
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    luaL_where(L, 0);
    lua_pushfstring(L, "memory limit exceeded: the script needed more than %f bytes",
                    static_cast<double>(core.options.memoryLimit));
    lua_concat(L, 2);
    lua_error(L);
  }
  std::uint64_t limit = core.options.instructionLimit;
  if (limit == 0) return;
  if (!core.instructionsExceeded) {
    int count = lua_gethookcount(L);
    core.instructionsUsed += static_cast<std::uint64_t>(count);
    if (count != core.hookStep) lua_sethook(L, CountHook, LUA_MASKCOUNT, core.hookStep);
    if (core.instructionsUsed <= limit) return;
    core.instructionsExceeded = true;
    // From now on every instruction fails, so a script that catches the error with pcall
    // cannot go on running.
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  }
  luaL_where(L, 0);
  lua_pushfstring(L, "instruction limit exceeded: the script ran more than %f instructions", static_cast<double>(limit));
  lua_concat(L, 2);
  lua_error(L);
}

void ApplyHook(Core& core, lua_State* thread) {
  // The hook also enforces the memory limit after a caught memory error.
  if (core.options.instructionLimit == 0 && core.options.memoryLimit == 0) {
    if (lua_gethook(thread)) lua_sethook(thread, nullptr, 0, 0);
    return;
  }
  if (lua_gethook(thread) != CountHook || lua_gethookcount(thread) != core.hookStep) {
    lua_sethook(thread, CountHook, LUA_MASKCOUNT, core.hookStep);
  }
}

Entry::Entry(Core& core, lua_State* thread) : core_(core) {
  if (core_.entryDepth++ == 0) {
    core_.instructionsUsed = 0;
    core_.instructionsExceeded = false;
    core_.memoryExceeded = false;
    core_.memoryExhausted = false;
    core_.refusalPending = false;
    ApplyHook(core_, core_.L);
  }
  if (thread != core_.L) ApplyHook(core_, thread);
}

Entry::~Entry() {
  if (--core_.entryDepth == 0) {
    if (core_.instructionsExceeded || core_.memoryExhausted) ApplyHook(core_, core_.L);
    // What a script that ran out of memory left behind is garbage now; free it at once so the
    // state has room again.
    if (core_.memoryExceeded) lua_gc(core_.L, LUA_GCCOLLECT, 0);
  }
}

namespace {

// print: its arguments through tostring, joined by tabs, to the debug-print hook.
int Print(lua_State* L) {
  Core& core = CoreOf(L);
  int n = lua_gettop(L);
  std::string line;
  for (int i = 1; i <= n; ++i) {
    std::size_t len = 0;
    const char* text = luaL_tolstring(L, i, &len);
    if (i > 1) line += '\t';
    line.append(text, len);
    lua_pop(L, 1);
  }
  std::string failure;
  try {
    if (core.options.print) {
      core.options.print(line);
    } else {
      Log::Info(line);
    }
    return 0;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  return luaL_error(L, "print failed: %s", failure.c_str());
}

// The first Lua function up the call stack from a C function: the script that called it.
bool PushCallerEnvironment(lua_State* L) {
  lua_Debug ar;
  for (int level = 1; lua_getstack(L, level, &ar); ++level) {
    lua_getinfo(L, "Sf", &ar);
    if (std::strcmp(ar.what, "C") == 0) {
      lua_pop(L, 1);
      continue;
    }
    int fn = lua_gettop(L);
    for (int i = 1;; ++i) {
      const char* name = lua_getupvalue(L, fn, i);
      if (!name) break;
      if (std::strcmp(name, "_ENV") == 0) {
        lua_remove(L, fn);
        return true;
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);  // a function that names no global: look further up
  }
  return false;
}

// The sandbox's load (and loadstring): text chunks only; without an explicit environment the
// chunk gets the environment of the script that called load, not the shared globals.
// Upvalue 1: the interpreter's own load.
int SandboxLoad(lua_State* L) {
  int n = lua_gettop(L);
  bool hasEnv = n >= 4;
  lua_settop(L, 4);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 2);
  lua_pushliteral(L, "t");
  if (hasEnv) lua_pushvalue(L, 4);
  lua_call(L, hasEnv ? 4 : 3, 2);
  if (!hasEnv && lua_isfunction(L, -2)) {
    lua_pop(L, 1);
    int chunk = lua_gettop(L);
    // Called with no script below it (a coroutine made of load itself): there is no environment
    // to take, and the shared globals are not the caller's to write.
    if (!PushCallerEnvironment(L)) return luaL_error(L, "load: no calling script to take the environment from; pass one");
    if (!lua_setupvalue(L, chunk, 1)) lua_pop(L, 1);
    lua_settop(L, chunk);
    return 1;
  }
  return 2;
}

// The sandbox's xpcall: the message handler is skipped once a limit was hit. Lua runs a handler
// with its hooks off when the error came from a hook, so a handler that loops would never stop.
// Upvalue 1: the interpreter's own xpcall.
int GuardedHandler(lua_State* L) {
  Core& core = CoreOf(L);
  if (core.instructionsExceeded || core.memoryExhausted) return 1;  // the message as it is
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

int SandboxXpcall(lua_State* L) {
  luaL_checkany(L, 2);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);                // xpcall f handler ...
  lua_pushvalue(L, 3);
  lua_pushcclosure(L, GuardedHandler, 1);
  lua_replace(L, 3);               // xpcall f guard ...
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// The sandbox's setmetatable: no __gc. Finalizers run whenever the collector gets to them,
// outside every script call and its limits (and with the hooks off).
// Upvalue 1: the interpreter's own setmetatable.
int SandboxSetmetatable(lua_State* L) {
  if (lua_istable(L, 2)) {
    lua_pushliteral(L, "__gc");
    lua_rawget(L, 2);
    bool hasGc = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (hasGc) return luaL_error(L, "setmetatable: __gc metamethods are not allowed in scripts");
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// The sandbox's collectgarbage: scripts may collect and look, not stop or retune the collector
// that every later script depends on. Upvalue 1: the interpreter's own collectgarbage.
int SandboxCollectgarbage(lua_State* L) {
  const char* option = luaL_optstring(L, 1, "collect");
  for (const char* allowed : {"collect", "count", "step", "isrunning"}) {
    if (std::strcmp(option, allowed) == 0) {
      lua_pushvalue(L, lua_upvalueindex(1));
      lua_insert(L, 1);
      lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
      return lua_gettop(L);
    }
  }
  return luaL_error(L, "collectgarbage('%s') is not allowed in scripts", option);
}

// The sandbox's require: modules are looked up in and stored into the package.loaded of the
// calling script's environment, and a module's chunk runs in that environment, so environments
// share no module. Upvalue 1: the searchers of the shared package table.
int SandboxRequire(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  lua_settop(L, 1);
  if (!PushCallerEnvironment(L)) return luaL_error(L, "require: no calling script to take the environment from");
  int env = lua_gettop(L);
  lua_pushliteral(L, "package");
  lua_rawget(L, env);
  if (!lua_istable(L, -1)) return luaL_error(L, "require: the environment has no package table");
  lua_getfield(L, -1, "loaded");
  if (!lua_istable(L, -1)) return luaL_error(L, "require: package.loaded is not a table");
  int loaded = lua_gettop(L);
  lua_getfield(L, loaded, name);
  if (lua_toboolean(L, -1)) return 1;
  lua_pop(L, 1);
  std::string tried;
  int searchers = lua_upvalueindex(1);
  for (int i = 1;; ++i) {
    lua_rawgeti(L, searchers, i);
    if (lua_isnil(L, -1)) return luaL_error(L, "module '%s' not found:%s", name, tried.c_str());
    lua_pushstring(L, name);
    lua_call(L, 1, 2);
    if (lua_isfunction(L, -2)) break;
    if (lua_isstring(L, -2)) tried += lua_tostring(L, -2);
    lua_pop(L, 2);
  }
  int extra = lua_gettop(L);
  int loader = extra - 1;
  // A script chunk (not a host function) runs in the requiring environment.
  if (!lua_iscfunction(L, loader)) {
    lua_pushvalue(L, env);
    if (!lua_setupvalue(L, loader, 1)) lua_pop(L, 1);
  }
  lua_pushvalue(L, loader);
  lua_pushstring(L, name);
  lua_pushvalue(L, extra);
  lua_call(L, 2, 1);
  if (!lua_isnil(L, -1)) lua_setfield(L, loaded, name);
  else lua_pop(L, 1);
  lua_getfield(L, loaded, name);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, -1);
    lua_setfield(L, loaded, name);
  }
  return 1;
}

}  // namespace

// Gives an environment its own copies of the library tables, and its own package table whose
// loaded modules are those copies and the environment itself as _G: what one environment
// changes in string, math ... or package.loaded, no other environment sees.
void CopyLibraries(lua_State* L, int env) {
  static const char* const LIBRARIES[] = {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME, LUA_COLIBNAME,
                                          LUA_BITLIBNAME, LUA_OSLIBNAME, LUA_LOADLIBNAME};
  // Pushes a shallow copy of the table at index t.
  auto copy = [L](int t) {
    t = lua_absindex(L, t);
    lua_newtable(L);
    for (lua_pushnil(L); lua_next(L, t); lua_pop(L, 1)) {
      lua_pushvalue(L, -2);
      lua_pushvalue(L, -2);
      lua_rawset(L, -5);
    }
  };
  lua_checkstack(L, 8);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  int globals = lua_gettop(L);
  for (const char* name : LIBRARIES) {
    lua_getfield(L, globals, name);
    if (lua_istable(L, -1)) {
      copy(-1);
      lua_setfield(L, env, name);
    }
    lua_pop(L, 1);
  }
  lua_getfield(L, env, LUA_LOADLIBNAME);
  if (lua_istable(L, -1)) {
    int package = lua_gettop(L);
    // The package table's own tables too: a module preloaded or a searcher added in one
    // environment must not reach another.
    for (const char* field : {"preload", "searchers", "loaders"}) {
      lua_getfield(L, package, field);
      if (lua_istable(L, -1)) {
        copy(-1);
        lua_setfield(L, package, field);
      }
      lua_pop(L, 1);
    }
    lua_newtable(L);
    for (const char* name : LIBRARIES) {
      lua_getfield(L, env, name);
      lua_setfield(L, -2, name);
    }
    lua_pushvalue(L, env);
    lua_setfield(L, -2, "_G");
    lua_setfield(L, package, "loaded");
  }
  lua_settop(L, globals - 1);
}

namespace {

// Replaces global `name` with a closure of `wrapper` over the original, when there is one.
void Wrap(lua_State* L, int globals, const char* name, lua_CFunction wrapper) {
  lua_getfield(L, globals, name);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushcclosure(L, wrapper, 1);
  lua_setfield(L, globals, name);
}

// A package searcher that asks the host's script loader for the module's text.
int HostSearcher(lua_State* L) {
  Core& core = CoreOf(L);
  const char* name = luaL_checkstring(L, 1);
  std::optional<std::string> text;
  std::string failure;
  try {
    if (core.options.scriptLoader) text = core.options.scriptLoader(name);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) return luaL_error(L, "loading module '%s' failed: %s", name, failure.c_str());
  if (!text) {
    lua_pushfstring(L, "\n\tno script '%s' from the host's loader", name);
    return 1;
  }
  std::string chunkName = std::string("=") + name;
  if (luaL_loadbufferx(L, text->data(), text->size(), chunkName.c_str(), "t") != LUA_OK) {
    return luaL_error(L, "error loading module '%s':\n\t%s", name, lua_tostring(L, -1));
  }
  return 1;
}

void SetNil(lua_State* L, int table, const char* name) {
  lua_pushnil(L);
  lua_setfield(L, table, name);
}

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open) {
  luaL_requiref(L, name, open, 1);
  lua_pop(L, 1);
}

struct BaseName {
  const char* name;
  LuaModules group;
};

constexpr BaseName BASE_NAMES[] = {
    {"_G", LuaModules::GlobalConsts},         {"_VERSION", LuaModules::GlobalConsts},
    {"next", LuaModules::TableIterators},     {"pairs", LuaModules::TableIterators},
    {"ipairs", LuaModules::TableIterators},   {"setmetatable", LuaModules::Metatables},
    {"getmetatable", LuaModules::Metatables}, {"rawget", LuaModules::Metatables},
    {"rawset", LuaModules::Metatables},       {"rawequal", LuaModules::Metatables},
    {"rawlen", LuaModules::Metatables},       {"load", LuaModules::LoadMethods},
    {"loadstring", LuaModules::LoadMethods},  {"loadfile", LuaModules::LoadMethods},
    {"dofile", LuaModules::LoadMethods},      {"assert", LuaModules::Basic},
    {"collectgarbage", LuaModules::Basic},    {"error", LuaModules::Basic},
    {"print", LuaModules::Basic},             {"select", LuaModules::Basic},
    {"type", LuaModules::Basic},              {"tonumber", LuaModules::Basic},
    {"tostring", LuaModules::Basic},          {"unpack", LuaModules::Basic},
    {"pcall", LuaModules::ErrorHandling},     {"xpcall", LuaModules::ErrorHandling},
};

void OpenModules(Core& core) {
  lua_State* L = core.L;
  const LuaOptions& o = core.options;
  bool sandbox = o.sandbox;
  LuaModules m = o.modules;
  lua_checkstack(L, 10);

  OpenLibrary(L, "_G", luaopen_base);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  int g = lua_gettop(L);
  for (const BaseName& entry : BASE_NAMES) {
    if (!HasModules(m, entry.group)) SetNil(L, g, entry.name);
  }
  if (HasModules(m, LuaModules::Basic)) {
    lua_pushcfunction(L, Print);
    lua_setfield(L, g, "print");
  }
  if (HasModules(m, LuaModules::String)) OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
  if (HasModules(m, LuaModules::Table)) OpenLibrary(L, LUA_TABLIBNAME, luaopen_table);
  if (HasModules(m, LuaModules::Math)) OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
  if (HasModules(m, LuaModules::Coroutine)) OpenLibrary(L, LUA_COLIBNAME, luaopen_coroutine);
  if (HasModules(m, LuaModules::Bit32)) OpenLibrary(L, LUA_BITLIBNAME, luaopen_bit32);
  if (!sandbox && HasModules(m, LuaModules::Io)) OpenLibrary(L, LUA_IOLIBNAME, luaopen_io);
  if (!sandbox && HasModules(m, LuaModules::Debug)) OpenLibrary(L, LUA_DBLIBNAME, luaopen_debug);

  bool osTime = HasModules(m, LuaModules::OsTime);
  bool osSystem = !sandbox && HasModules(m, LuaModules::OsSystem);
  if (osTime || osSystem) {
    OpenLibrary(L, LUA_OSLIBNAME, luaopen_os);
    lua_getfield(L, g, LUA_OSLIBNAME);
    int os = lua_gettop(L);
    if (!osTime) {
      for (const char* name : {"clock", "date", "time", "difftime"}) SetNil(L, os, name);
    }
    if (!osSystem) {
      for (const char* name : {"execute", "exit", "getenv", "remove", "rename", "tmpname", "setlocale"}) SetNil(L, os, name);
    }
    lua_pop(L, 1);
  }

  if (HasModules(m, LuaModules::LoadMethods)) {
    OpenLibrary(L, LUA_LOADLIBNAME, luaopen_package);
    lua_getfield(L, g, LUA_LOADLIBNAME);
    int package = lua_gettop(L);
    lua_getfield(L, package, "searchers");
    int searchers = lua_gettop(L);
    if (sandbox) {
      SetNil(L, g, "loadfile");
      SetNil(L, g, "dofile");
      for (const char* name : {"loadlib", "searchpath", "cpath", "path"}) SetNil(L, package, name);
      // Only the preloaded modules and the host's loader remain.
      lua_createtable(L, 2, 0);
      lua_rawgeti(L, searchers, 1);
      lua_rawseti(L, -2, 1);
      lua_pushcfunction(L, HostSearcher);
      lua_rawseti(L, -2, 2);
      lua_pushvalue(L, -1);
      lua_setfield(L, package, "searchers");
      lua_getfield(L, package, "loaders");
      bool hasLoaders = !lua_isnil(L, -1);
      lua_pop(L, 1);
      if (hasLoaders) {
        lua_pushvalue(L, -1);
        lua_setfield(L, package, "loaders");
      }
      lua_pop(L, 1);
      // load and loadstring: text only, in the caller's environment.
      lua_getfield(L, g, "load");
      lua_pushcclosure(L, SandboxLoad, 1);
      lua_pushvalue(L, -1);
      lua_setfield(L, g, "load");
      lua_getfield(L, g, "loadstring");
      bool hasLoadString = !lua_isnil(L, -1);
      lua_pop(L, 1);
      if (hasLoadString) lua_setfield(L, g, "loadstring");
      else lua_pop(L, 1);
    } else if (o.scriptLoader) {
      lua_pushcfunction(L, HostSearcher);
      lua_rawseti(L, searchers, static_cast<int>(lua_rawlen(L, searchers)) + 1);
    }
    lua_settop(L, package - 1);
  }
  if (sandbox) {
    lua_getfield(L, g, LUA_STRLIBNAME);
    if (lua_istable(L, -1)) InstallCountedPatterns(L, lua_gettop(L));
    lua_pop(L, 1);
    lua_getfield(L, g, LUA_TABLIBNAME);
    if (lua_istable(L, -1)) InstallCountedSort(L, lua_gettop(L));
    lua_pop(L, 1);
    Wrap(L, g, "xpcall", SandboxXpcall);
    Wrap(L, g, "setmetatable", SandboxSetmetatable);
    Wrap(L, g, "collectgarbage", SandboxCollectgarbage);
    lua_getfield(L, g, "require");
    bool hasRequire = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (hasRequire) {
      lua_getfield(L, g, LUA_LOADLIBNAME);
      lua_getfield(L, -1, "searchers");
      lua_pushcclosure(L, SandboxRequire, 1);
      lua_setfield(L, g, "require");
      lua_pop(L, 1);
    }
    // Strings share one metatable (and through it the string library): scripts may not reach it.
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
      lua_pushboolean(L, 0);
      lua_setfield(L, -2, "__metatable");
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_settop(L, g - 1);
}

}  // namespace

}  // namespace lua_detail

LuaState::LuaState(LuaOptions options) : core_(std::make_shared<lua_detail::Core>()) {
  core_->self = core_;
  core_->options = std::move(options);
  if (core_->options.instructionLimit != 0) {
    core_->hookStep = static_cast<int>(std::min<std::uint64_t>(core_->options.instructionLimit, 1000));
  }
  core_->L = lua_newstate(lua_detail::Allocate, core_.get());
  if (!core_->L) throw LuaError(LuaErrorKind::Memory, "the Lua state could not be created");
  lua_atpanic(core_->L, lua_detail::Panic);
  lua_detail::OpenModules(*core_);
  lua_detail::ApplyHook(*core_, core_->L);
}

LuaState::~LuaState() {
  lua_State* L = core_->L;
  // Values still held by the host (even by host objects that boxes release now) see a closed
  // state from here on; closing collects the boxes and runs the host objects' destructors.
  core_->L = nullptr;
  lua_close(L);
  core_->types.clear();
}

const LuaOptions& LuaState::Options() const { return core_->options; }

LuaValue LuaState::Globals() const {
  lua_detail::HostFrame frame(core_);
  frame.Stack().PushGlobals();
  return LuaValue::FromStack(frame.Stack(), -1);
}

LuaValue LuaState::NewTable() const {
  lua_detail::HostFrame frame(core_);
  frame.Stack().PushNewTable();
  return LuaValue::FromStack(frame.Stack(), -1);
}

LuaValue LuaState::CreateTable(const std::vector<LuaValue>& values) const {
  lua_detail::HostFrame frame(core_);
  LuaConvert<std::vector<LuaValue>>::Push(frame.Stack(), values);
  return LuaValue::FromStack(frame.Stack(), -1);
}

LuaValue LuaState::NewEnvironment(bool protectMetatable) const {
  lua_detail::HostFrame frame(core_);
  lua_State* L = core_->L;
  lua_newtable(L);
  int env = lua_gettop(L);
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "_G");  // _G names the environment itself, so scripts cannot reach past it
  lua_detail::CopyLibraries(L, env);
  lua_newtable(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_setfield(L, -2, "__index");
  if (protectMetatable) {
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, "__metatable");
  }
  lua_setmetatable(L, -2);
  return LuaValue::FromStack(frame.Stack(), -1);
}

LuaValue LuaState::Load(std::string_view source, std::string_view chunkName, const LuaValue& env) const {
  lua_detail::HostFrame frame(core_);
  lua_State* L = core_->L;
  std::string name(1, '=');
  name.append(chunkName.data(), chunkName.size());
  const char* mode = core_->options.sandbox ? "t" : "bt";
  int status = luaL_loadbufferx(L, source.data(), source.size(), name.c_str(), mode);
  if (status != LUA_OK) throw lua_detail::MakeError(*core_, L, status);
  if (!env.IsNil()) {
    env.Push(frame.Stack());
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  return LuaValue::FromStack(frame.Stack(), -1);
}

std::vector<LuaValue> LuaState::Run(std::string_view source, std::string_view chunkName, const LuaValue& env) const {
  return Load(source, chunkName, env).Call();
}

LuaCallResult LuaState::TryRun(std::string_view source, std::string_view chunkName, const LuaValue& env) const {
  LuaValue chunk;
  try {
    chunk = Load(source, chunkName, env);
  } catch (const LuaError& e) {
    LuaCallResult r;
    r.errorKind = e.Kind();
    r.error = e.Message();
    return r;
  }
  return chunk.PCall();
}

LuaThread LuaState::NewThread(const LuaValue& function) const {
  lua_detail::HostFrame frame(core_);
  lua_State* L = core_->L;
  if (function.Type() != LuaType::Function) throw LuaError(LuaErrorKind::Runtime, "a coroutine needs a function");
  lua_State* co = lua_newthread(L);
  function.Push(frame.Stack());
  lua_xmove(L, co, 1);
  return LuaThread(LuaValue::FromStack(frame.Stack(), -1));
}

namespace {

int EnumNewIndex(lua_State* L) {
  return luaL_error(L, "the enum '%s' is read-only", lua_tostring(L, lua_upvalueindex(1)));
}

int EnumPairs(lua_State* L) {
  lua_getglobal(L, "next");
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return luaL_error(L, "pairs needs next");
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushnil(L);
  return 3;
}

}  // namespace

void LuaState::RegisterEnum(const std::string& name, std::initializer_list<std::pair<const char*, double>> values) const {
  std::vector<std::pair<std::string, double>> list;
  list.reserve(values.size());
  for (const auto& [key, number] : values) list.emplace_back(key, number);
  RegisterEnum(name, list);
}

void LuaState::RegisterEnum(const std::string& name, const std::vector<std::pair<std::string, double>>& values) const {
  lua_detail::HostFrame frame(core_);
  lua_State* L = core_->L;
  lua_newtable(L);  // the proxy scripts see
  int proxy = lua_gettop(L);
  lua_createtable(L, 0, static_cast<int>(values.size()));
  int table = lua_gettop(L);
  for (const auto& [key, number] : values) {
    lua_pushnumber(L, number);
    lua_setfield(L, table, key.c_str());
  }
  lua_newtable(L);
  int meta = lua_gettop(L);
  lua_pushvalue(L, table);
  lua_setfield(L, meta, "__index");
  lua_pushstring(L, name.c_str());
  lua_pushcclosure(L, EnumNewIndex, 1);
  lua_setfield(L, meta, "__newindex");
  lua_pushvalue(L, table);
  lua_pushcclosure(L, EnumPairs, 1);
  lua_setfield(L, meta, "__pairs");
  lua_pushstring(L, name.c_str());
  lua_setfield(L, meta, "__metatable");
  lua_setmetatable(L, proxy);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_pushstring(L, name.c_str());
  lua_pushvalue(L, proxy);
  lua_rawset(L, -3);
}

void LuaState::SetMemoryLimit(std::size_t bytes) const {
  core_->options.memoryLimit = bytes;
  if (core_->L) lua_detail::ApplyHook(*core_, core_->L);
}

void LuaState::SetInstructionLimit(std::uint64_t instructions) const {
  core_->options.instructionLimit = instructions;
  core_->hookStep = instructions == 0 ? 1000 : static_cast<int>(std::min<std::uint64_t>(instructions, 1000));
  if (core_->L) lua_detail::ApplyHook(*core_, core_->L);
}

std::size_t LuaState::MemoryUsed() const { return core_->memoryUsed; }

void LuaState::CollectGarbage() const {
  if (core_->L) lua_gc(core_->L, LUA_GCCOLLECT, 0);
}

LuaStack LuaState::Stack() const {
  if (!core_->L) throw LuaError(LuaErrorKind::State, "the Lua state is closed");
  return LuaStack(core_->L);
}

LuaValue LuaState::TypeValue(int typeId) const {
  lua_detail::TypeInfo* type = core_->Type(typeId);
  if (!type) throw LuaError(LuaErrorKind::State, "the host type is not registered with this Lua state");
  lua_detail::HostFrame frame(core_);
  lua_rawgeti(core_->L, LUA_REGISTRYINDEX, type->typeValue);
  return LuaValue::FromStack(frame.Stack(), -1);
}

void LuaState::SetHostConverter(int typeId, std::function<void(LuaStack&, const void*)> convert) const {
  auto id = static_cast<std::size_t>(typeId);
  if (core_->hostConverters.size() <= id) core_->hostConverters.resize(id + 1);
  core_->hostConverters[id] = std::move(convert);
}

void LuaState::SetScriptConverter(int typeId, std::function<bool(LuaStack&, int)> convert) const {
  auto id = static_cast<std::size_t>(typeId);
  if (core_->scriptConverters.size() <= id) core_->scriptConverters.resize(id + 1);
  core_->scriptConverters[id] = std::move(convert);
}

}  // namespace fp
