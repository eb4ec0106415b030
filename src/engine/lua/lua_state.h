#pragma once
// A Lua 5.2 interpreter state: the core modules it offers, the sandbox, the memory and
// instruction limits, registered host types, chunks, environments and protected calls.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/lua/lua_function.h"
#include "engine/lua/lua_stack.h"
#include "engine/lua/lua_thread.h"
#include "engine/lua/lua_type.h"
#include "engine/lua/lua_value.h"
#include "engine/runtime/std_function.h"

namespace fp {

// Core module groups, as bits. A state gets the groups in its options.
enum class LuaModules : std::uint32_t {
  None = 0,
  GlobalConsts = 1u << 0,    // _G, _VERSION
  TableIterators = 1u << 1,  // next, pairs, ipairs
  Metatables = 1u << 2,      // setmetatable, getmetatable, rawget, rawset, rawequal, rawlen
  String = 1u << 3,          // the string library
  LoadMethods = 1u << 4,     // load, loadstring, require (and, outside a sandbox, loadfile, dofile)
  Table = 1u << 5,           // the table library
  Basic = 1u << 6,           // assert, collectgarbage, error, print, select, type, tonumber, tostring, unpack
  ErrorHandling = 1u << 7,   // pcall, xpcall
  Math = 1u << 8,            // the math library
  Coroutine = 1u << 9,       // the coroutine library
  Bit32 = 1u << 10,          // the bit32 library
  OsTime = 1u << 11,         // os.clock, os.date, os.time, os.difftime
  OsSystem = 1u << 12,       // os.execute, exit, getenv, remove, rename, tmpname, setlocale (never sandboxed)
  Io = 1u << 13,             // the io library (never sandboxed)
  Debug = 1u << 14,          // the debug library (never sandboxed)
  // Everything a sandboxed script may have.
  Safe = (1u << 12) - 1,
  All = (1u << 15) - 1
};

constexpr LuaModules operator|(LuaModules a, LuaModules b) {
  return static_cast<LuaModules>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr LuaModules operator&(LuaModules a, LuaModules b) {
  return static_cast<LuaModules>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr LuaModules operator~(LuaModules a) { return static_cast<LuaModules>(~static_cast<std::uint32_t>(a)); }
constexpr bool HasModules(LuaModules set, LuaModules wanted) { return (set & wanted) == wanted; }

struct LuaOptions {
  LuaModules modules = LuaModules::Safe;
  // A sandboxed state never offers io, os.execute/exit/getenv/remove/rename/tmpname/setlocale,
  // package.loadlib, loadfile, dofile or debug, whatever the module set says, and loads text
  // chunks only. `load` without an environment takes the calling function's environment.
  bool sandbox = true;
  // Host errors raised while a script runs carry the script position ("chunk:line: message").
  bool decorateErrors = true;
  // Bytes the state may hold while scripts run; 0 is no limit.
  std::size_t memoryLimit = std::size_t{256} << 20;
  // Instructions one call from the host (a run, call or resume) may execute; 0 is no limit.
  std::uint64_t instructionLimit = 200'000'000;
  // Receives what the script function print writes (its arguments joined by tabs); by default
  // the engine log's info line.
  std::function<void(std::string_view)> print;
  // The script loader behind require: the source text of a module by name, or none.
  std::function<std::optional<std::string>(std::string_view)> scriptLoader;
};

class LuaRepl;

class LuaState {
 public:
  explicit LuaState(LuaOptions options = {});
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  const LuaOptions& Options() const;

  // The shared global table.
  LuaValue Globals() const;
  LuaValue GetGlobal(std::string_view name) const { return Globals().RawGet(std::string(name)); }
  template <class V>
  void SetGlobal(std::string_view name, const V& value) const {
    Globals().RawSet(std::string(name), value);
  }
  // Binds a host function (with argument names for error messages) as a global.
  template <class F>
  void SetFunction(const std::string& name, F f, std::vector<std::string> argNames = {}) const {
    SetGlobal(name, LuaFunction(name, std::move(f), std::move(argNames)));
  }

  LuaValue NewTable() const;
  // A new table whose array part holds the values at 1, 2, ...
  LuaValue CreateTable(const std::vector<LuaValue>& values) const;
  // A host value as a script value.
  template <class V>
  LuaValue CreateValue(const V& value) const {
    lua_detail::HostFrame frame(core_);
    LuaPush(frame.Stack(), value);
    return LuaValue::FromStack(frame.Stack(), -1);
  }
  // A table for a script's globals: reads fall through to the shared globals, assignments stay
  // in the table. With protectMetatable, scripts can neither read nor replace its metatable.
  LuaValue NewEnvironment(bool protectMetatable = true) const;

  // Compiles a text chunk whose globals are env (the shared globals when env is nil).
  // Throws LuaError (Syntax) when it does not compile.
  LuaValue Load(std::string_view source, std::string_view chunkName, const LuaValue& env = {}) const;
  // Compiles and runs a chunk; throws LuaError on failure.
  std::vector<LuaValue> Run(std::string_view source, std::string_view chunkName, const LuaValue& env = {}) const;
  // Compiles and runs a chunk; reports failure (with traceback) in the result.
  LuaCallResult TryRun(std::string_view source, std::string_view chunkName, const LuaValue& env = {}) const;

  // A coroutine of a script function.
  LuaThread NewThread(const LuaValue& function) const;

  // Registers a host type as user data under a script name; the builder adds its members.
  template <class T>
  LuaTypeBuilder<T> RegisterType(const std::string& name) const {
    LuaTypeBuilder<T> builder(core_);
    builder.Register(name);
    return builder;
  }
  // The type value of a registered type (what Expose sets as a global).
  template <class T>
  LuaValue TypeValue() const {
    return TypeValue(LuaTypeId<T>());
  }
  // Host-to-script converter for a host type: how a host value of type T becomes a script
  // value. It takes precedence over the type's registration.
  template <class T>
  void SetHostConverter(std::function<void(LuaStack&, const T&)> convert) const {
    SetHostConverter(LuaTypeId<T>(), [convert = std::move(convert)](LuaStack& s, const void* v) {
      convert(s, *static_cast<const T*>(v));
    });
  }
  // Script-to-host converter for a registered type T: where a function wants a T and gets a
  // value that is not one, convert may make a T of it (none: the argument is refused).
  template <class T>
  void SetScriptConverter(std::function<std::optional<T>(LuaStack&, int)> convert) const {
    SetScriptConverter(LuaTypeId<T>(), [convert = std::move(convert)](LuaStack& s, int index) {
      std::optional<T> v = convert(s, index);
      if (!v) return false;
      LuaConvert<T>::Push(s, *v);
      return true;
    });
  }
  // An enum as a read-only global table of named numbers.
  void RegisterEnum(const std::string& name, std::initializer_list<std::pair<const char*, double>> values) const;
  void RegisterEnum(const std::string& name, const std::vector<std::pair<std::string, double>>& values) const;

  void SetMemoryLimit(std::size_t bytes) const;
  void SetInstructionLimit(std::uint64_t instructions) const;
  std::size_t MemoryUsed() const;
  void CollectGarbage() const;

  // The raw stack of the main thread, for code that needs the C API; keep it balanced.
  LuaStack Stack() const;
  const std::shared_ptr<lua_detail::Core>& Core() const { return core_; }

 private:
  LuaValue TypeValue(int typeId) const;
  void SetHostConverter(int typeId, std::function<void(LuaStack&, const void*)> convert) const;
  void SetScriptConverter(int typeId, std::function<bool(LuaStack&, int)> convert) const;

  std::shared_ptr<lua_detail::Core> core_;
};

}  // namespace fp
