/*
 * Keeps Lua values alive for host code and carries out table access, calls and error handling. A
 * LuaValue owns one registry reference and shares ownership of the Core, whose L is null once the
 * state is closed. Operations that may run script code go through ProtectedCall; its
 * MessageHandler saves a traceback in the Core, and MakeError combines that with the status and
 * the error on the stack into a LuaError. HostFrame restores the stack height afterwards, also
 * when an exception passes through.
 */
#include "engine/lua/lua_value.h"

#include <cmath>

#include "engine/lua/lua_internal.h"

namespace fp {

const char* LuaTypeName(LuaType type) {
  switch (type) {
    case LuaType::None: return "no value";
    case LuaType::Nil: return "nil";
    case LuaType::Boolean: return "boolean";
    case LuaType::LightUserData: return "userdata";
    case LuaType::Number: return "number";
    case LuaType::String: return "string";
    case LuaType::Table: return "table";
    case LuaType::Function: return "function";
    case LuaType::UserData: return "userdata";
    case LuaType::Thread: return "thread";
  }
  return "?";
}

LuaError::LuaError(LuaErrorKind kind, std::string message, std::string traceback)
    : std::runtime_error(message), kind_(kind), message_(std::move(message)), traceback_(std::move(traceback)) {}

// A call without results gives a nil value, just as a missing result does in Lua.
LuaValue LuaCallResult::First() const { return values.empty() ? LuaValue() : values.front(); }

namespace {

lua_State* StateOf(const std::shared_ptr<lua_detail::Core>& core) { return core ? core->L : nullptr; }

}  // namespace

// Each copy takes a registry reference of its own, so either value can be destroyed first.
// Negative references stand for nil and own nothing.
LuaValue::LuaValue(const LuaValue& other) : core_(other.core_) {
  lua_State* L = StateOf(core_);
  if (L && other.ref_ >= 0) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
    ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  }
}

// Takes over the reference and leaves other as nil, so its destructor releases nothing.
LuaValue::LuaValue(LuaValue&& other) noexcept : core_(std::move(other.core_)), ref_(other.ref_) { other.ref_ = LUA_REFNIL; }

LuaValue& LuaValue::operator=(const LuaValue& other) {
  if (this != &other) {
    // The copy is made before the old reference is given up; the move assignment then releases
    // that one.
    LuaValue copy(other);
    *this = std::move(copy);
  }
  return *this;
}

LuaValue& LuaValue::operator=(LuaValue&& other) noexcept {
  if (this != &other) {
    lua_State* L = StateOf(core_);
    // The old reference belongs to the old Core, so it has to be released before core_ is
    // replaced.
    if (L && ref_ >= 0) luaL_unref(L, LUA_REGISTRYINDEX, ref_);
    core_ = std::move(other.core_);
    ref_ = other.ref_;
    other.ref_ = LUA_REFNIL;
  }
  return *this;
}

LuaValue::~LuaValue() {
  lua_State* L = StateOf(core_);
  // With a closed state the registry is gone and there is nothing to release.
  if (L && ref_ >= 0) luaL_unref(L, LUA_REGISTRYINDEX, ref_);
}

// A value without a Core is a plain nil that depends on no state, so it counts as alive.
bool LuaValue::StateAlive() const { return !core_ || core_->L != nullptr; }

void LuaValue::Push(LuaStack& stack) const {
  lua_State* L = stack.Raw();
  if (!core_ || ref_ < 0) {
    lua_pushnil(L);
    return;
  }
  // A reference is just a number in one state's registry; in another state it could name an
  // unrelated value.
  if (core_.get() != &lua_detail::CoreOf(L)) stack.Error("a value of another Lua state was passed");
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
}

LuaValue LuaValue::FromStack(LuaStack& stack, int index) {
  lua_State* L = stack.Raw();
  lua_detail::Core& core = lua_detail::CoreOf(L);
  // Nil takes no registry slot, yet the value still remembers its Core.
  if (lua_isnoneornil(L, index)) return LuaValue(core.self.lock(), LUA_REFNIL);
  // luaL_ref pops what it stores, so a copy is pushed and the caller's stack stays as it was.
  lua_pushvalue(L, index);
  return LuaValue(core.self.lock(), luaL_ref(L, LUA_REGISTRYINDEX));
}

LuaType LuaValue::Type() const {
  lua_State* L = StateOf(core_);
  if (!L || ref_ < 0) return LuaType::Nil;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  int t = lua_type(L, -1);
  lua_pop(L, 1);
  // The cast relies on LuaType using the same numbers as Lua's own type constants.
  return static_cast<LuaType>(t);
}

bool LuaValue::IsTruthy() const {
  lua_State* L = StateOf(core_);
  if (!L || ref_ < 0) return false;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  bool truth = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return truth;
}

std::string LuaValue::ToString() const {
  if (!core_ || ref_ < 0) return "nil";
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  Push(s);
  return s.ToDisplayString(-1);
}

std::size_t LuaValue::Length() const {
  lua_State* L = StateOf(core_);
  if (!L || ref_ < 0) return 0;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  // The raw length ignores __len: bytes for a string, the border for a table, the block size for
  // user data and 0 for other types.
  std::size_t n = lua_rawlen(L, -1);
  lua_pop(L, 1);
  return n;
}

LuaValue LuaValue::RawMetatable() const {
  lua_State* L = StateOf(core_);
  if (!L || ref_ < 0) return {};
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  // Reads the real metatable, even where a __metatable field hides it from scripts.
  if (!lua_getmetatable(L, -1)) {
    lua_pop(L, 1);
    return {};
  }
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pop(L, 1);
  return LuaValue(core_, ref);
}

// Raw equality, so __eq is not called. Two nils are equal even if they come from different states;
// other values need the same open state.
bool LuaValue::operator==(const LuaValue& other) const {
  bool selfNil = !core_ || ref_ < 0;
  bool otherNil = !other.core_ || other.ref_ < 0;
  if (selfNil || otherNil) return selfNil && otherNil;
  if (core_ != other.core_ || !core_->L) return false;
  lua_State* L = core_->L;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
  bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

namespace lua_detail {

// Throws on a closed state or when there is no room for 20 more slots. The height is recorded
// last, and the destructor cuts the stack back to it.
HostFrame::HostFrame(const std::shared_ptr<Core>& core) : stack_(nullptr), top_(0) {
  if (!core || !core->L) throw LuaError(LuaErrorKind::State, "the Lua state is closed");
  stack_ = LuaStack(core->L);
  if (!lua_checkstack(core->L, 20)) throw LuaError(LuaErrorKind::Memory, "the Lua stack cannot grow");
  top_ = lua_gettop(core->L);
}

HostFrame::~HostFrame() { lua_settop(stack_.Raw(), top_); }

namespace {

// Runs inside a protected call with the table at 1 and the key on top, so an error in __index
// comes back as a status.
int IndexJob(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

int NewIndexJob(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

struct ProtectedJob {
  void (*fn)(LuaStack&, void*);
  void* data;
};

// Gets the caller's value at 1 and the job at 2, and removes the job pointer so that fn sees just
// the value. A std::exception from fn becomes a Lua error with the same text, raised after the
// catch block has ended.
int RunJob(lua_State* L) {
  auto* job = static_cast<ProtectedJob*>(lua_touserdata(L, 2));
  lua_settop(L, 1);
  LuaStack s(L);
  std::string failure;
  try {
    job->fn(s, job->data);
    return 0;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  lua_pushlstring(L, failure.data(), failure.size());
  return lua_error(L);
}

// lua_rawset raises a Lua error for a nil or NaN key, and outside a protected call that would end
// in a panic. The check turns both into exceptions.
void CheckKey(lua_State* L, int key) {
  if (lua_isnil(L, key)) throw LuaError(LuaErrorKind::Runtime, "table index is nil");
  if (lua_type(L, key) == LUA_TNUMBER && std::isnan(lua_tonumber(L, key))) {
    throw LuaError(LuaErrorKind::Runtime, "table index is NaN");
  }
}

}  // namespace

// Expects the key on top of the stack. table must be an absolute index, since the function pushed
// for the protected call would shift a relative one.
LuaValue TableGet(LuaStack& s, int table, bool raw) {
  lua_State* L = s.Raw();
  Core& core = CoreOf(L);
  if (raw) {
    if (!lua_istable(L, table)) {
      throw LuaError(LuaErrorKind::Runtime, std::string("attempt to index a ") + luaL_typename(L, table) + " value");
    }
    lua_rawget(L, table);
    return LuaValue::FromStack(s, -1);
  }
  int key = lua_gettop(L);
  lua_pushcfunction(L, IndexJob);
  lua_pushvalue(L, table);
  lua_pushvalue(L, key);
  int status = ProtectedCall(core, L, 2, 1);
  if (status != LUA_OK) throw MakeError(core, L, status);
  return LuaValue::FromStack(s, -1);
}

// Expects the key and, above it, the value. The raw path pops both, while the other works on
// copies and leaves them for the caller's frame to drop.
void TableSet(LuaStack& s, int table, bool raw) {
  lua_State* L = s.Raw();
  Core& core = CoreOf(L);
  int value = lua_gettop(L);
  int key = value - 1;
  if (raw) {
    if (!lua_istable(L, table)) {
      throw LuaError(LuaErrorKind::Runtime, std::string("attempt to index a ") + luaL_typename(L, table) + " value");
    }
    CheckKey(L, key);
    lua_rawset(L, table);
    return;
  }
  lua_pushcfunction(L, NewIndexJob);
  lua_pushvalue(L, table);
  lua_pushvalue(L, key);
  lua_pushvalue(L, value);
  int status = ProtectedCall(core, L, 3, 0);
  if (status != LUA_OK) throw MakeError(core, L, status);
}

namespace {

std::vector<LuaValue> TakeResults(LuaStack& s, int base) {
  lua_State* L = s.Raw();
  int top = lua_gettop(L);
  std::vector<LuaValue> out;
  // Results lie from base to the top. With none, top is base - 1 and the size comes out as 0.
  out.reserve(static_cast<std::size_t>(top - base + 1));
  for (int i = base; i <= top; ++i) out.push_back(LuaValue::FromStack(s, i));
  return out;
}

}  // namespace

std::vector<LuaValue> CallTop(LuaStack& s, int argCount) {
  lua_State* L = s.Raw();
  Core& core = CoreOf(L);
  // The index of the function, which is where the results start afterwards: with a top of 5 and 2
  // arguments it is 3.
  int base = lua_gettop(L) - argCount;
  int status = ProtectedCall(core, L, argCount, LUA_MULTRET);
  if (status != LUA_OK) throw MakeError(core, L, status);
  return TakeResults(s, base);
}

LuaCallResult PCallTop(LuaStack& s, int argCount) {
  lua_State* L = s.Raw();
  Core& core = CoreOf(L);
  int base = lua_gettop(L) - argCount;
  int status = ProtectedCall(core, L, argCount, LUA_MULTRET);
  LuaCallResult result;
  if (status != LUA_OK) {
    // Reports a failure in the result instead of throwing it, unlike CallTop.
    LuaError e = MakeError(core, L, status);
    result.errorKind = e.Kind();
    result.error = e.Message();
    result.traceback = e.Traceback();
    return result;
  }
  result.ok = true;
  result.values = TakeResults(s, base);
  return result;
}

void RunProtectedOnTop(LuaStack& s, void (*fn)(LuaStack&, void*), void* data) {
  lua_State* L = s.Raw();
  Core& core = CoreOf(L);
  ProtectedJob job{fn, data};
  lua_pushcfunction(L, RunJob);
  // Slides RunJob under the value on top, which thereby becomes its first argument. job can live
  // on the C++ stack because the call ends before this function does.
  lua_insert(L, -2);
  lua_pushlightuserdata(L, &job);
  int status = ProtectedCall(core, L, 2, 0);
  if (status != LUA_OK) throw MakeError(core, L, status);
}

// --- protected calls and errors ---

namespace {

// Runs at the point of the error, before the stack unwinds, which is the last moment a traceback
// can be taken. An error object that is not a string is replaced by its __tostring text or by a
// note of its type.
int MessageHandler(lua_State* L) {
  Core& core = CoreOf(L);
  if (!lua_isstring(L, 1)) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      lua_replace(L, 1);
    } else {
      lua_settop(L, 1);
      lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
      lua_replace(L, 1);
    }
  }
  // Level 1 leaves this handler out of the trace.
  luaL_traceback(L, L, nullptr, 1);
  core.traceback = lua_tostring(L, -1);
  lua_settop(L, 1);
  return 1;
}

}  // namespace

// Replaces the function and its arguments with the results, or with one error value, and returns
// the status. The handler sits under the function during the call: with a top of 5 and 2 arguments
// it goes to 3 and the function moves to 4. Removing it at the end shifts the results down to 3.
int ProtectedCall(Core& core, lua_State* L, int argCount, int resultCount) {
  int base = lua_gettop(L) - argCount;
  lua_pushcfunction(L, MessageHandler);
  lua_insert(L, base);
  // Keeps the trace of an earlier failure from being attached to this one.
  core.traceback.clear();
  int status;
  {
    Entry entry(core, L);
    status = lua_pcall(L, argCount, resultCount, base);
  }
  // A script that caught its memory error and returned before its next hook still failed.
  if (status == LUA_OK && core.memoryExhausted) {
    // Drops the results but keeps the handler at base, so the removal below fits both outcomes.
    lua_settop(L, base);
    lua_pushliteral(L, "memory limit exceeded");
    status = LUA_ERRRUN;
  }
  lua_remove(L, base);
  return status;
}

LuaErrorKind KindOf(Core& core, int status) {
  switch (status) {
    case LUA_ERRSYNTAX: return LuaErrorKind::Syntax;
    case LUA_ERRMEM: return LuaErrorKind::Memory;
    case LUA_ERRERR: return LuaErrorKind::Handler;
    default:
      // Memory is tested before instructions, so it wins when both limits were hit.
      if (core.memoryExhausted) return LuaErrorKind::Memory;
      return core.instructionsExceeded ? LuaErrorKind::InstructionLimit : LuaErrorKind::Runtime;
  }
}

std::string ErrorText(Core& core, lua_State* L, int index, int status) {
  if (status == LUA_ERRMEM || (status == LUA_ERRRUN && core.memoryExhausted)) {
    // The limit is named when the script's own budget was exceeded; otherwise the memory ran out
    // for another reason.
    if (core.memoryExceeded) {
      return "memory limit exceeded: the script needed more than " + std::to_string(core.options.memoryLimit) +
             " bytes";
    }
    return "not enough memory";
  }
  std::size_t len = 0;
  const char* text = lua_tolstring(L, index, &len);
  // Built with the length, so zero bytes inside the message survive.
  if (text) return std::string(text, len);
  return std::string("(error object is a ") + luaL_typename(L, index) + " value)";
}

LuaError MakeError(Core& core, lua_State* L, int status) {
  LuaErrorKind kind = KindOf(core, status);
  // The text is copied out before the pop, after which Lua may collect the string.
  std::string message = ErrorText(core, L, -1, status);
  lua_pop(L, 1);
  // Lua does not call the message handler for memory errors, so the saved trace is used for
  // runtime errors alone.
  std::string traceback = status == LUA_ERRRUN ? core.traceback : std::string();
  return LuaError(kind, std::move(message), std::move(traceback));
}

}  // namespace lua_detail
}  // namespace fp
