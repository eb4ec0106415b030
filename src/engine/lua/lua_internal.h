#pragma once
// Internal to the lua service (its .cpp files only): the data a state shares with its values,
// and the helpers the binding layer's parts use. The one header here that includes Lua's.
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"
#include "engine/runtime/std_function.h"

namespace fp::lua_detail {

constexpr std::uint32_t BOX_MAGIC = 0x4c424f58;  // "LBOX"

// The callables behind one script function: one or more overloads of one name.
struct OverloadSet {
  std::string name;
  std::vector<std::shared_ptr<LuaCallable>> candidates;
  int maxArgs = -1;        // arguments past this are dropped (the repeated operand of __unm)
  bool dropFirst = false;  // the called value itself (a type value's __call) is not passed on
};

struct TypeInfo {
  int id = 0;
  std::string name;
  int metatable = LUA_NOREF;  // of instances
  int typeMeta = LUA_NOREF;   // of the type value
  int typeValue = LUA_NOREF;
  int methods = LUA_NOREF, getters = LUA_NOREF, setters = LUA_NOREF;
  int statics = LUA_NOREF, staticGetters = LUA_NOREF, staticSetters = LUA_NOREF;
  int indexFallback = LUA_NOREF, newIndexFallback = LUA_NOREF, gcHook = LUA_NOREF;
  std::map<std::string, std::shared_ptr<OverloadSet>> sets;  // by kind and name: overloads merge
  std::set<std::string> hidden;
  std::vector<std::pair<int, int>> conversions;  // target type id -> conversion function (registry ref)
};

struct Core {
  lua_State* L = nullptr;
  std::weak_ptr<Core> self;
  LuaOptions options;
  std::size_t memoryUsed = 0;
  bool memoryExceeded = false;   // the allocator refused a request during this host call
  // A refusal that the interpreter's emergency collection could not mend, so a memory error was
  // raised: from then on the script fails at its next instructions, even inside pcall.
  bool memoryExhausted = false;
  bool refusalPending = false;   // the last growth was refused (the retry may still succeed)
  const void* refusedBlock = nullptr;
  std::size_t refusedSize = 0;
  std::uint64_t instructionsUsed = 0;
  bool instructionsExceeded = false;
  int hookStep = 1000;
  int entryDepth = 0;  // host calls into scripts in progress; limits count from the outermost
  std::vector<lua_State*> resuming;  // coroutines resumed from the host, innermost last
  std::vector<std::unique_ptr<TypeInfo>> types;  // by type id
  std::vector<std::function<void(LuaStack&, const void*)>> hostConverters;  // by type id
  std::vector<std::function<bool(LuaStack&, int)>> scriptConverters;        // by type id
  int holderMeta = LUA_NOREF;  // metatable of the boxes holding an OverloadSet
  std::string traceback;       // of the last error seen by the message handler

  TypeInfo* Type(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < types.size() ? types[static_cast<std::size_t>(id)].get() : nullptr;
  }
};

inline Core& CoreOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return *static_cast<Core*>(ud);
}

// One call from the host into scripts: the outermost one starts a fresh instruction budget.
class Entry {
 public:
  Entry(Core& core, lua_State* thread);
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

 private:
  Core& core_;
};

void CountHook(lua_State* L, lua_Debug* ar);
// Replaces find, match, gmatch and gsub in the string table at the index with versions whose
// matching is counted against the instruction limit (lua_pattern.cpp).
void InstallCountedPatterns(lua_State* L, int stringTable);
// Replaces sort in the table library at the index with a version whose comparisons are counted
// against the instruction limit (lua_sort.cpp).
void InstallCountedSort(lua_State* L, int tableLibrary);
// Gives the table at index env its own copies of the shared library tables (environments).
void CopyLibraries(lua_State* L, int env);
void ApplyHook(Core& core, lua_State* thread);

// Calls the function below argCount arguments with the traceback handler; returns the status
// and leaves the results (or the error value) on the stack.
int ProtectedCall(Core& core, lua_State* L, int argCount, int resultCount);
// The error for a failed status, from the error value on top (which it pops).
LuaError MakeError(Core& core, lua_State* L, int status);
LuaErrorKind KindOf(Core& core, int status);
std::string ErrorText(Core& core, lua_State* L, int index, int status);

// Pushes a script function running the overload set.
void PushOverloadSet(lua_State* L, std::shared_ptr<OverloadSet> set);
std::string Demangle(const char* name);

}  // namespace fp::lua_detail
