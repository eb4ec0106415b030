#pragma once
// Script values held by the host: a LuaValue keeps its value alive in the interpreter's registry
// for as long as the LuaValue (or a copy) lives. No Lua header is needed to use it.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

namespace lua_detail {
struct Core;
}

class LuaStack;
class LuaValue;

// The kinds of script values; the numbers are the interpreter's own type tags.
enum class LuaType {
  None = -1,
  Nil = 0,
  Boolean = 1,
  LightUserData = 2,
  Number = 3,
  String = 4,
  Table = 5,
  Function = 6,
  UserData = 7,
  Thread = 8
};

const char* LuaTypeName(LuaType type);

enum class LuaErrorKind {
  Runtime,           // a script error, or a host error raised inside a script call
  Syntax,            // a chunk that does not compile (or a refused binary chunk)
  Memory,            // the memory limit was reached (or the allocator failed)
  InstructionLimit,  // the instruction budget of one host call was used up
  Handler,           // the error handler itself failed
  State              // the state is closed or the value belongs to no state
};

// An error out of the interpreter: the message (with the script position where one is known)
// and, for runtime errors, the script traceback at the point of the error.
class LuaError : public std::runtime_error {
 public:
  LuaError(LuaErrorKind kind, std::string message, std::string traceback = {});
  LuaErrorKind Kind() const { return kind_; }
  const std::string& Message() const { return message_; }
  const std::string& Traceback() const { return traceback_; }

 private:
  LuaErrorKind kind_;
  std::string message_;
  std::string traceback_;
};

// The outcome of a protected call: the results, or the error with its traceback.
struct LuaCallResult {
  bool ok = false;
  std::vector<LuaValue> values;
  LuaErrorKind errorKind = LuaErrorKind::Runtime;
  std::string error;
  std::string traceback;
  explicit operator bool() const { return ok; }
  // The first result, or nil.
  LuaValue First() const;
};

class LuaValue {
 public:
  LuaValue() = default;  // nil
  LuaValue(const LuaValue& other);
  LuaValue(LuaValue&& other) noexcept;
  LuaValue& operator=(const LuaValue& other);
  LuaValue& operator=(LuaValue&& other) noexcept;
  ~LuaValue();

  LuaType Type() const;
  bool IsNil() const { return Type() == LuaType::Nil; }
  bool IsTable() const { return Type() == LuaType::Table; }
  bool IsFunction() const { return Type() == LuaType::Function; }
  // Lua truth: everything but nil and false.
  bool IsTruthy() const;

  // Converts to a host type with its converter; throws LuaError when the value does not fit.
  template <class T>
  T As() const;
  // Whether As<T>() would succeed.
  template <class T>
  bool Is() const;
  // The value as tostring() in a script gives it (honouring __tostring).
  std::string ToString() const;

  // Table fields. Get and Set honour metamethods (run protected, so a failing __index raises a
  // LuaError here); the raw forms do not.
  template <class K>
  LuaValue Get(const K& key) const;
  template <class K, class V>
  void Set(const K& key, const V& value) const;
  template <class K>
  LuaValue RawGet(const K& key) const;
  template <class K, class V>
  void RawSet(const K& key, const V& value) const;
  // The raw length (# without metamethods).
  std::size_t Length() const;
  // The value's metatable, read without __metatable (nil when it has none).
  LuaValue RawMetatable() const;

  // Calls the value; Call throws LuaError on failure, PCall reports it in the result.
  template <class... A>
  std::vector<LuaValue> Call(const A&... args) const;
  template <class... A>
  LuaCallResult PCall(const A&... args) const;

  // Raw equality (no __eq).
  bool operator==(const LuaValue& other) const;

  // For the binding layer: pushes the value onto the given stack / makes a value of a stack slot.
  void Push(LuaStack& stack) const;
  static LuaValue FromStack(LuaStack& stack, int index);
  // Whether the value's state still exists (a nil value of no state counts as valid).
  bool StateAlive() const;
  const std::shared_ptr<lua_detail::Core>& Core() const { return core_; }

 private:
  LuaValue(std::shared_ptr<lua_detail::Core> core, int ref) : core_(std::move(core)), ref_(ref) {}
  std::shared_ptr<lua_detail::Core> core_;
  int ref_ = -1;  // registry reference; -1 is nil
};

}  // namespace fp

#include "engine/lua/lua_stack.h"
