/*
 * Implements the stack operations that bindings are built on, and the C function through which
 * scripts call host functions. A bound function is a closure over an OverloadSet; CallOverloadSet
 * trims the arguments, picks a callable by match score, invokes it and turns host exceptions into
 * script errors. Host objects travel in LuaBox user data, which ToBox recognises and which the
 * object checks compare by type id before trying registered conversions. Argument errors are
 * worded from the callable given to SetCall, so it must be set before arguments are checked.
 * Registered types, converters and options come from the Core belonging to the lua_State.
 */
#include "engine/lua/lua_stack.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

#include "engine/lua/lua_function.h"
#include "engine/lua/lua_internal.h"

namespace fp {

namespace lua_detail {

// Ids count up from 0, and the converter vectors are indexed by them. The counter is atomic
// because threads may initialise the statics of different LuaTypeId instances at the same time.
int NextTypeId() {
  static std::atomic<int> next{0};
  return next++;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && plain) ? plain : name;
  // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy; on
  // failure the pointer is null and free ignores it.
  std::free(plain);
  return out;
}

namespace {

std::shared_ptr<OverloadSet>* ToHolder(lua_State* L, int index) {
  return static_cast<std::shared_ptr<OverloadSet>*>(lua_touserdata(L, index));
}

// Lua frees the block itself but knows nothing of C++ destructors; without this the set's
// reference count would not drop.
int HolderGc(lua_State* L) {
  auto* holder = ToHolder(L, 1);
  if (holder) holder->~shared_ptr<OverloadSet>();
  return 0;
}

// Builds "(number, string)" for the arguments on the stack.
std::string ArgumentTypes(LuaStack& s) {
  std::string out = "(";
  for (int i = 1; i <= s.Top(); ++i) {
    if (i > 1) out += ", ";
    out += s.TypeNameAt(i);
  }
  return out + ")";
}

LuaCallable* Choose(LuaStack& s, const OverloadSet& set) {
  LuaCallable* best = nullptr;
  int bestScore = 0;
  for (const auto& candidate : set.candidates) {
    s.SetCall(candidate.get());
    int score = candidate->Match(s);
    // A score of 0 means no match, and a tie keeps the earlier candidate: scores 2, 3, 3 choose
    // the second.
    if (score > bestScore) {
      bestScore = score;
      best = candidate.get();
    }
  }
  s.SetCall(nullptr);
  if (!best) s.Error("no overload of '" + set.name + "' takes the arguments " + ArgumentTypes(s));
  return best;
}

// Every host function that scripts call runs through here: it picks the overload, turns host
// exceptions into script errors (so no C++ exception crosses the interpreter) and lets the
// interpreter's own errors pass, which unwind the host frames with their destructors.
int CallOverloadSet(lua_State* L) {
  OverloadSet* set = ToHolder(L, lua_upvalueindex(1))->get();
  // Removed before the limit below, so maxArgs counts the remaining arguments: with maxArgs 2,
  // four arguments become three, then two. A negative maxArgs means no limit.
  if (set->dropFirst) lua_remove(L, 1);
  if (set->maxArgs >= 0 && lua_gettop(L) > set->maxArgs) lua_settop(L, set->maxArgs);
  LuaStack s(L);
  // The message is copied out of the exception so that the script error is raised after the
  // handlers have ended.
  std::string failure;
  bool decorate = true;
  try {
    // A lone candidate is not scored, so a mismatch is left to Invoke to report instead of the "no
    // overload" error.
    LuaCallable* callable = set->candidates.size() == 1 ? set->candidates.front().get() : Choose(s, *set);
    s.SetCall(callable);
    // Padding comes after the choice, so Match still sees which arguments were missing. It also
    // reserves their indexes: CheckObject pushes converted values, which would otherwise land
    // where a missing argument is read.
    if (callable->inputs >= 0 && lua_gettop(L) < callable->inputs) lua_settop(L, callable->inputs);
    return callable->Invoke(s);
  } catch (const LuaError& e) {
    failure = e.Message();
    decorate = false;  // it already names its own position
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (decorate && CoreOf(L).options.decorateErrors) {
    luaL_where(L, 1);
  } else {
    lua_pushliteral(L, "");
  }
  lua_pushlstring(L, failure.data(), failure.size());
  lua_concat(L, 2);
  return lua_error(L);
}

}  // namespace

void PushOverloadSet(lua_State* L, std::shared_ptr<OverloadSet> set) {
  Core& core = CoreOf(L);
  void* mem = lua_newuserdata(L, sizeof(std::shared_ptr<OverloadSet>));
  new (mem) std::shared_ptr<OverloadSet>(std::move(set));
  // The metatable is made once per state and reused through its registry reference.
  if (core.holderMeta == LUA_NOREF) {
    lua_newtable(L);
    lua_pushcfunction(L, HolderGc);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    // luaL_ref pops what it stores, so a copy goes to the registry and the original stays for
    // lua_setmetatable.
    lua_pushvalue(L, -1);
    core.holderMeta = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, core.holderMeta);
  }
  // __gc has to be in the metatable by now, because Lua marks an object for finalisation when the
  // metatable is set.
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, CallOverloadSet, 1);
}

}  // namespace lua_detail

using lua_detail::Core;
using lua_detail::CoreOf;

Core& LuaStack::CoreRef() const { return CoreOf(state_); }

int LuaStack::Top() const { return lua_gettop(state_); }
void LuaStack::SetTop(int top) { lua_settop(state_, top); }
void LuaStack::Pop(int count) { lua_pop(state_, count); }
int LuaStack::AbsIndex(int index) const { return lua_absindex(state_, index); }
// On failure this raises the interpreter's own error, not a LuaError.
void LuaStack::Reserve(int slots) const { luaL_checkstack(state_, slots, "too many values"); }
void LuaStack::Remove(int index) { lua_remove(state_, index); }
// The cast relies on LuaType using the same numbers as the LUA_T constants.
LuaType LuaStack::TypeAt(int index) const { return static_cast<LuaType>(lua_type(state_, index)); }

// A box standing for a type reads "type Name". Foreign user data, or a box whose type this state
// does not know, gets Lua's plain type name.
std::string LuaStack::TypeNameAt(int index) const {
  if (LuaBox* box = ToBox(index)) {
    if (lua_detail::TypeInfo* t = CoreRef().Type(box->typeId)) {
      return box->kind == LuaBoxKind::TypeValue ? "type " + t->name : t->name;
    }
  }
  return luaL_typename(state_, index);
}

void LuaStack::PushNil() { lua_pushnil(state_); }
void LuaStack::PushBool(bool value) { lua_pushboolean(state_, value ? 1 : 0); }
void LuaStack::PushNumber(double value) { lua_pushnumber(state_, value); }
void LuaStack::PushString(std::string_view text) { lua_pushlstring(state_, text.data(), text.size()); }
void LuaStack::PushCopy(int index) { lua_pushvalue(state_, index); }
void LuaStack::PushNewTable(int arraySize, int recordSize) { lua_createtable(state_, arraySize, recordSize); }
void LuaStack::PushGlobals() { lua_rawgeti(state_, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS); }

// The order of the overloads matters, since Choose settles ties in favour of the earlier one.
void LuaStack::PushFunction(std::vector<std::shared_ptr<LuaCallable>> overloads, std::string name) {
  auto set = std::make_shared<lua_detail::OverloadSet>();
  set->name = std::move(name);
  set->candidates = std::move(overloads);
  lua_detail::PushOverloadSet(state_, std::move(set));
}

bool LuaStack::ToBool(int index) const { return lua_toboolean(state_, index) != 0; }

// Numeric strings convert too, so "10" gives 10; anything else gives 0, which isNumber tells apart
// from a real zero.
double LuaStack::ToNumber(int index, bool* isNumber) const {
  int ok = 0;
  double v = lua_tonumberx(state_, index, &ok);
  if (isNumber) *isNumber = ok != 0;
  return v;
}

std::string LuaStack::ToText(int index) const {
  std::size_t len = 0;
  // For a number, Lua replaces the stack slot itself with the string, so this must not be used on
  // a key during a lua_next traversal.
  const char* text = lua_tolstring(state_, index, &len);
  return text ? std::string(text, len) : std::string();
}

std::string LuaStack::ToDisplayString(int index) const {
  std::size_t len = 0;
  const char* text = luaL_tolstring(state_, index, &len);
  std::string out(text, len);
  // luaL_tolstring pushed its result; it is popped after the copy, since Lua may then collect the
  // string.
  lua_pop(state_, 1);
  return out;
}

void LuaStack::RawGetIndex(int table, int position) { lua_rawgeti(state_, table, position); }
void LuaStack::RawSetIndex(int table, int position) { lua_rawseti(state_, table, position); }
// A relative table index is resolved while the key is still on the stack, so a table just below
// the key is -2.
void LuaStack::RawGetField(int table) { lua_rawget(state_, table); }
void LuaStack::RawSetField(int table) { lua_rawset(state_, table); }
std::size_t LuaStack::RawLength(int index) const { return lua_rawlen(state_, index); }

// Thrown as a host exception rather than raised with lua_error: inside a bound function the
// trampoline turns it into the script error, and in host code (a push outside any script call)
// it reaches the caller instead of the interpreter's panic.
void LuaStack::Error(std::string_view message) const {
  std::string text;
  if (CoreRef().options.decorateErrors) {
    // Level 1 is the function that called the bound function; where there is no script position,
    // the prefix is an empty string.
    luaL_where(state_, 1);
    text = lua_tostring(state_, -1);
    lua_pop(state_, 1);
  }
  text.append(message.data(), message.size());
  throw LuaError(LuaErrorKind::Runtime, std::move(text));
}

void LuaStack::ArgError(int index, std::string_view problem) const {
  if (!call_) Error(problem);
  std::string name = call_->ArgName(index);
  bool method = call_->ArgName(1) == "self";
  std::string text;
  if (method && index == 1) {
    text = "bad self to '" + call_->name + "' (" + std::string(problem) + ")";
  } else {
    // A method's self is not counted, so index 3 is reported as argument #2.
    text = "bad argument #" + std::to_string(method ? index - 1 : index);
    if (!name.empty()) text += " '" + name + "'";
    text += " to '" + call_->name + "' (" + std::string(problem) + ")";
  }
  Error(text);
}

// The fallback gives the raw stack index, without ArgError's shift for self.
void LuaStack::ArgNil(int index) const {
  std::string name = call_ ? call_->ArgName(index) : std::string();
  if (name.empty()) Error("argument #" + std::to_string(index) + " is nil");
  Error("argument '" + name + "' is nil");
}

void LuaStack::TypeError(int index, std::string_view expected) const {
  std::string got = TypeAt(index) == LuaType::None ? "no value" : TypeNameAt(index);
  ArgError(index, std::string(expected) + " expected, got " + got);
}

// Accepts numeric strings, although the numeric converters' Match scores them 0: "10" passes when
// a function has one overload but does not select one among several.
double LuaStack::CheckNumber(int index) const {
  int ok = 0;
  double v = lua_tonumberx(state_, index, &ok);
  if (!ok) TypeError(index, "number");
  return v;
}

std::string LuaStack::CheckString(int index) const {
  std::size_t len = 0;
  const char* text = lua_tolstring(state_, index, &len);
  if (!text) TypeError(index, "string");
  return std::string(text, len);
}

// Nil and missing arguments count as false, but other types are refused instead of following Lua's
// truthiness, so 0 is an error.
bool LuaStack::CheckBool(int index) const {
  int t = lua_type(state_, index);
  if (t == LUA_TBOOLEAN) return lua_toboolean(state_, index) != 0;
  if (t == LUA_TNIL || t == LUA_TNONE) return false;
  TypeError(index, "boolean");
}

LuaBox* LuaStack::ToBox(int index) const {
  // The size is tested before the magic number is read, since foreign user data may be smaller
  // than a LuaBox.
  if (lua_type(state_, index) != LUA_TUSERDATA || lua_rawlen(state_, index) < sizeof(LuaBox)) return nullptr;
  auto* box = static_cast<LuaBox*>(lua_touserdata(state_, index));
  return box->magic == lua_detail::BOX_MAGIC ? box : nullptr;
}

// Leaves the box on the stack with object and destroy still null; the caller fills them in as
// needed once the payload exists.
LuaBox* LuaStack::NewBox(int typeId, LuaBoxKind kind, std::size_t size, std::size_t align, const char* hostName) {
  lua_detail::TypeInfo* type = CoreRef().Type(typeId);
  if (!type || type->metatable == LUA_NOREF) {
    Error("the host type " + lua_detail::Demangle(hostName) + " is not registered with this Lua state");
  }
  constexpr std::size_t BASE_ALIGN = alignof(void*);
  std::size_t header = (sizeof(LuaBox) + BASE_ALIGN - 1) / BASE_ALIGN * BASE_ALIGN;
  // Payloads aligned more strictly than a pointer get spare bytes to shift into: with align 16, a
  // start of 1048 becomes (1048 + 15) / 16 * 16 = 1056.
  std::size_t extra = align > BASE_ALIGN ? align : 0;
  void* mem = lua_newuserdata(state_, header + size + extra);
  auto* box = new (mem) LuaBox{lua_detail::BOX_MAGIC, kind, typeId, nullptr, nullptr, nullptr};
  auto start = reinterpret_cast<std::uintptr_t>(mem) + header;
  if (extra) start = (start + align - 1) / align * align;
  box->storage = reinterpret_cast<void*>(start);
  lua_rawgeti(state_, LUA_REGISTRYINDEX, type->metatable);
  lua_setmetatable(state_, -2);
  return box;
}

namespace {

// The box at index, or (pushed on the stack) the box it converts to; null when neither.
LuaBox* FindBox(LuaStack& s, int index, int typeId) {
  lua_State* L = s.Raw();
  LuaBox* box = s.ToBox(index);
  if (box && box->kind != LuaBoxKind::TypeValue && box->typeId == typeId) return box;
  Core& core = s.CoreRef();
  // Made absolute because the pushes below would shift a negative index.
  index = lua_absindex(L, index);
  if (box && box->kind != LuaBoxKind::TypeValue) {
    if (lua_detail::TypeInfo* from = core.Type(box->typeId)) {
      for (const auto& [to, ref] : from->conversions) {
        if (to != typeId) continue;
        s.Reserve(3);
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushvalue(L, index);
        lua_call(L, 1, 1);
        LuaBox* converted = s.ToBox(-1);
        // The conversion is a function that may return anything, so its result is checked. On a
        // mismatch the search ends here, without trying the script converter.
        if (converted && converted->typeId == typeId && converted->kind != LuaBoxKind::TypeValue) return converted;
        lua_pop(L, 1);
        return nullptr;
      }
    }
  }
  if (static_cast<std::size_t>(typeId) < core.scriptConverters.size() && core.scriptConverters[static_cast<std::size_t>(typeId)]) {
    int top = lua_gettop(L);
    s.Reserve(3);
    if (core.scriptConverters[static_cast<std::size_t>(typeId)](s, index)) {
      LuaBox* converted = s.ToBox(-1);
      if (converted && converted->typeId == typeId && converted->kind != LuaBoxKind::TypeValue) return converted;
    }
    // A failed converter may have left any number of values behind. On success the box stays on
    // the stack, which keeps it from being collected while the host uses it.
    lua_settop(L, top);
  }
  return nullptr;
}

std::string TypeNameOf(Core& core, int typeId) {
  lua_detail::TypeInfo* t = core.Type(typeId);
  return t ? t->name : std::string("host object");
}

}  // namespace

void* LuaStack::CheckObject(int index, int typeId) {
  LuaBox* box = ToBox(index);
  if (box && box->kind != LuaBoxKind::TypeValue && box->typeId == typeId) return box->object;
  // Nil is rejected before FindBox, so script converters are not asked to convert it.
  if (lua_isnoneornil(state_, index)) ArgNil(index);
  LuaBox* found = FindBox(*this, index, typeId);
  if (!found) TypeError(index, TypeNameOf(CoreRef(), typeId));
  return found->object;
}

void* LuaStack::CheckSharedObject(int index, int typeId) {
  if (lua_isnoneornil(state_, index)) ArgNil(index);
  LuaBox* found = FindBox(*this, index, typeId);
  if (!found) TypeError(index, TypeNameOf(CoreRef(), typeId));
  // Value and Pointer boxes hold no shared_ptr in their storage, so the right type alone is not
  // enough for the caller's cast.
  if (found->kind != LuaBoxKind::Shared) TypeError(index, "shared " + TypeNameOf(CoreRef(), typeId));
  return found->storage;
}

// Follows the order of FindBox without running any conversion, so a 1 promises only that one is
// registered; CheckObject may still fail.
int LuaStack::MatchObject(int index, int typeId) const {
  LuaBox* box = ToBox(index);
  if (box && box->kind != LuaBoxKind::TypeValue && box->typeId == typeId) return 2;
  Core& core = CoreRef();
  if (box && box->kind != LuaBoxKind::TypeValue) {
    if (lua_detail::TypeInfo* from = core.Type(box->typeId)) {
      for (const auto& conversion : from->conversions) {
        if (conversion.first == typeId) return 1;
      }
    }
  }
  if (!lua_isnoneornil(state_, index) && static_cast<std::size_t>(typeId) < core.scriptConverters.size() &&
      core.scriptConverters[static_cast<std::size_t>(typeId)]) {
    return 1;
  }
  return 0;
}

// A false result has pushed nothing and tells the caller to box the value itself.
bool LuaStack::PushByConverter(int typeId, const void* value) {
  Core& core = CoreRef();
  auto id = static_cast<std::size_t>(typeId);
  if (id >= core.hostConverters.size() || !core.hostConverters[id]) return false;
  core.hostConverters[id](*this, value);
  return true;
}

}  // namespace fp
