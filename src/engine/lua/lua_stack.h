#pragma once
// The binding layer's view of an interpreter stack, and the converters between host values and
// script values. Everything that touches the interpreter is out of line, so this header needs no
// Lua header; lua_State appears only as an opaque pointer for code that must reach the C API.
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/lua/lua_value.h"

struct lua_State;

namespace fp {

class LuaCallable;

namespace lua_detail {
int NextTypeId();
}

// A process-wide number for each host type, used to find its registration in a state quickly.
template <class T>
int LuaTypeId() {
  static const int id = lua_detail::NextTypeId();
  return id;
}

enum class LuaBoxKind : unsigned char {
  Value,     // the box holds a copy of the host value
  Shared,    // the box holds a std::shared_ptr to it
  Pointer,   // the box holds a plain pointer; the host keeps the object alive
  TypeValue  // the box stands for a registered type itself (its statics and constructors)
};

// The header of every user-data block the layer makes. `object` points at the host object of
// type `typeId`; `storage` is where the box's own payload lives (the copy or the shared_ptr).
struct LuaBox {
  std::uint32_t magic;
  LuaBoxKind kind;
  int typeId;
  void* object;
  void* storage;
  void (*destroy)(LuaBox* box);
};

// A host value passed out of a function by reference: not taken from the script, returned to it
// after the function's own result.
template <class T>
struct LuaOut {
  T value{};
};

class LuaStack {
 public:
  explicit LuaStack(lua_State* state, const LuaCallable* call = nullptr) : state_(state), call_(call) {}
  lua_State* Raw() const { return state_; }
  const LuaCallable* Call() const { return call_; }
  void SetCall(const LuaCallable* call) { call_ = call; }
  lua_detail::Core& CoreRef() const;

  int Top() const;
  void SetTop(int top);
  void Pop(int count = 1);
  int AbsIndex(int index) const;
  void Reserve(int slots) const;
  void Remove(int index);
  LuaType TypeAt(int index) const;
  // The script-facing name of the value's type: the registered type name for user data.
  std::string TypeNameAt(int index) const;

  void PushNil();
  void PushBool(bool value);
  void PushNumber(double value);
  void PushString(std::string_view text);
  void PushCopy(int index);
  void PushNewTable(int arraySize = 0, int recordSize = 0);
  void PushGlobals();
  // Pushes a host function that runs the callables, choosing one by argument types.
  void PushFunction(std::vector<std::shared_ptr<LuaCallable>> overloads, std::string name);

  bool ToBool(int index) const;
  double ToNumber(int index, bool* isNumber = nullptr) const;
  std::string ToText(int index) const;  // a string or number as text; empty otherwise
  std::string ToDisplayString(int index) const;  // what tostring() gives, honouring __tostring

  void RawGetIndex(int table, int position);  // pushes table[position]
  void RawSetIndex(int table, int position);  // table[position] = top; pops it
  void RawGetField(int table);                // pushes table[top]; pops the key
  void RawSetField(int table);                // table[key] = value with key, value on top; pops both
  std::size_t RawLength(int index) const;

  // Raises a script error; with the state's decoration on, it carries the script position.
  [[noreturn]] void Error(std::string_view message) const;
  // "bad argument #n 'name' to 'function' (problem)".
  [[noreturn]] void ArgError(int index, std::string_view problem) const;
  // "argument 'name' is nil".
  [[noreturn]] void ArgNil(int index) const;
  [[noreturn]] void TypeError(int index, std::string_view expected) const;

  double CheckNumber(int index) const;
  std::string CheckString(int index) const;
  bool CheckBool(int index) const;

  // User data made by the layer.
  LuaBox* ToBox(int index) const;
  // Pushes a new box for a registered type; returns it with `storage` aligned for the payload.
  LuaBox* NewBox(int typeId, LuaBoxKind kind, std::size_t size, std::size_t align, const char* hostName);
  // The host object of the given type at index, converting when one-to-one conversions or a
  // script converter allow (the converted value is pushed and stays on the stack for the call).
  // nil raises "argument 'x' is nil"; another kind of value raises a type error.
  void* CheckObject(int index, int typeId);
  // Like CheckObject for a box holding a shared_ptr; returns the storage holding it.
  void* CheckSharedObject(int index, int typeId);
  // 2 when index holds the type itself, 1 when it converts to it, 0 otherwise.
  int MatchObject(int index, int typeId) const;
  // Pushes a host value through the host converter registered for typeId; false when none is.
  bool PushByConverter(int typeId, const void* value);

 private:
  lua_State* state_;
  const LuaCallable* call_;
};

// Converters between host types and script values. The primary template handles types
// registered with LuaState::RegisterType (and host types with converters installed at run time);
// specialise it to convert another host type.
template <class T, class Enable = void>
struct LuaConvert {
  static constexpr bool IS_OBJECT = true;
  static void Push(LuaStack& s, const T& value) {
    if (s.PushByConverter(LuaTypeId<T>(), &value)) return;
    LuaBox* box = s.NewBox(LuaTypeId<T>(), LuaBoxKind::Value, sizeof(T), alignof(T), typeid(T).name());
    box->object = new (box->storage) T(value);
    box->destroy = [](LuaBox* b) { static_cast<T*>(b->object)->~T(); };
  }
  static T Check(LuaStack& s, int index) { return *static_cast<T*>(s.CheckObject(index, LuaTypeId<T>())); }
  static int Match(LuaStack& s, int index) { return s.MatchObject(index, LuaTypeId<T>()); }
};

template <>
struct LuaConvert<bool> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, bool value) { s.PushBool(value); }
  static bool Check(LuaStack& s, int index) { return s.CheckBool(index); }
  static int Match(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    return t == LuaType::Boolean ? 2 : (t == LuaType::Nil || t == LuaType::None) ? 1 : 0;
  }
};

template <class T>
struct LuaConvert<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, T value) { s.PushNumber(static_cast<double>(value)); }
  static T Check(LuaStack& s, int index) { return static_cast<T>(s.CheckNumber(index)); }
  static int Match(LuaStack& s, int index) { return s.TypeAt(index) == LuaType::Number ? 2 : 0; }
};

// Enums cross as their numbers.
template <class T>
struct LuaConvert<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, T value) { s.PushNumber(static_cast<double>(static_cast<std::underlying_type_t<T>>(value))); }
  static T Check(LuaStack& s, int index) { return static_cast<T>(static_cast<std::underlying_type_t<T>>(s.CheckNumber(index))); }
  static int Match(LuaStack& s, int index) { return s.TypeAt(index) == LuaType::Number ? 2 : 0; }
};

template <>
struct LuaConvert<std::string> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, const std::string& value) { s.PushString(value); }
  static std::string Check(LuaStack& s, int index) { return s.CheckString(index); }
  static int Match(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    return t == LuaType::String ? 2 : t == LuaType::Number ? 1 : 0;
  }
};

template <>
struct LuaConvert<std::string_view> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, std::string_view value) { s.PushString(value); }
};

template <>
struct LuaConvert<LuaValue> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, const LuaValue& value) { value.Push(s); }
  static LuaValue Check(LuaStack& s, int index) { return LuaValue::FromStack(s, index); }
  static int Match(LuaStack&, int) { return 1; }
};

template <class T>
struct LuaConvert<std::optional<T>> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, const std::optional<T>& value) {
    if (value) LuaConvert<T>::Push(s, *value);
    else s.PushNil();
  }
  static std::optional<T> Check(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    if (t == LuaType::Nil || t == LuaType::None) return std::nullopt;
    return LuaConvert<T>::Check(s, index);
  }
  static int Match(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    if (t == LuaType::Nil || t == LuaType::None) return 1;
    return LuaConvert<T>::Match(s, index);
  }
};

// Host lists cross as new tables numbered from 1, in both directions.
template <class T>
struct LuaConvert<std::vector<T>> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, const std::vector<T>& values) {
    s.PushNewTable(static_cast<int>(values.size()), 0);
    int table = s.Top();
    for (std::size_t i = 0; i < values.size(); ++i) {
      s.Reserve(2);
      LuaConvert<T>::Push(s, values[i]);
      s.RawSetIndex(table, static_cast<int>(i + 1));
    }
  }
  static std::vector<T> Check(LuaStack& s, int index) {
    index = s.AbsIndex(index);
    if (s.TypeAt(index) != LuaType::Table) s.TypeError(index, "table");
    std::vector<T> out;
    std::size_t n = s.RawLength(index);
    out.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
      s.Reserve(3);
      s.RawGetIndex(index, static_cast<int>(i));
      int top = s.Top();
      out.push_back(LuaConvert<T>::Check(s, top));
      s.SetTop(top - 1);
    }
    return out;
  }
  static int Match(LuaStack& s, int index) { return s.TypeAt(index) == LuaType::Table ? 1 : 0; }
};

// A plain pointer: nil is null; the host keeps the object alive while scripts hold it.
template <class T>
struct LuaConvert<T*, std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>> {
  static constexpr bool IS_OBJECT = false;
  using U = std::remove_cv_t<T>;
  static void Push(LuaStack& s, T* value) {
    if (value == nullptr) {
      s.PushNil();
      return;
    }
    if (s.PushByConverter(LuaTypeId<U*>(), &value)) return;
    LuaBox* box = s.NewBox(LuaTypeId<U>(), LuaBoxKind::Pointer, 0, 1, typeid(U).name());
    box->object = const_cast<U*>(value);
  }
  static T* Check(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    if (t == LuaType::Nil || t == LuaType::None) return nullptr;
    return static_cast<T*>(s.CheckObject(index, LuaTypeId<U>()));
  }
  static int Match(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    if (t == LuaType::Nil || t == LuaType::None) return 1;
    return s.MatchObject(index, LuaTypeId<U>());
  }
};

// Shared ownership: the box keeps the object alive while a script value holds it.
template <class T>
struct LuaConvert<std::shared_ptr<T>> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, const std::shared_ptr<T>& value) {
    if (!value) {
      s.PushNil();
      return;
    }
    if (s.PushByConverter(LuaTypeId<std::shared_ptr<T>>(), &value)) return;
    using P = std::shared_ptr<T>;
    LuaBox* box = s.NewBox(LuaTypeId<T>(), LuaBoxKind::Shared, sizeof(P), alignof(P), typeid(T).name());
    P* held = new (box->storage) P(value);
    box->object = held->get();
    box->destroy = [](LuaBox* b) { static_cast<P*>(b->storage)->~P(); };
  }
  static std::shared_ptr<T> Check(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    if (t == LuaType::Nil || t == LuaType::None) return nullptr;
    return *static_cast<std::shared_ptr<T>*>(s.CheckSharedObject(index, LuaTypeId<T>()));
  }
  static int Match(LuaStack& s, int index) {
    LuaType t = s.TypeAt(index);
    if (t == LuaType::Nil || t == LuaType::None) return 1;
    return s.MatchObject(index, LuaTypeId<T>());
  }
};

// Pushes any host value, with text literals as strings.
template <class T>
void LuaPush(LuaStack& s, const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    s.PushString(value);
  } else {
    LuaConvert<D>::Push(s, value);
  }
}

namespace lua_detail {

// Host types that hold nil as their empty value.
template <class T>
struct IsNilable : std::is_pointer<T> {};
template <class T>
struct IsNilable<std::optional<T>> : std::true_type {};
template <class T>
struct IsNilable<std::shared_ptr<T>> : std::true_type {};

// A stretch of host work on a state's main thread; puts the stack top back when it ends.
class HostFrame {
 public:
  explicit HostFrame(const std::shared_ptr<Core>& core);
  ~HostFrame();
  HostFrame(const HostFrame&) = delete;
  HostFrame& operator=(const HostFrame&) = delete;
  LuaStack& Stack() { return stack_; }

 private:
  LuaStack stack_;
  int top_;
};

// Table access with the table at `table` and the key (and value) on top; pops them.
LuaValue TableGet(LuaStack& s, int table, bool raw);
void TableSet(LuaStack& s, int table, bool raw);
// Calls the function below `argCount` arguments on top of the stack.
std::vector<LuaValue> CallTop(LuaStack& s, int argCount);
LuaCallResult PCallTop(LuaStack& s, int argCount);
// Runs fn(stack, data) in protected mode with the value on top of the stack as its argument 1;
// a script error raised by fn becomes a LuaError.
void RunProtectedOnTop(LuaStack& s, void (*fn)(LuaStack&, void*), void* data);

template <class T>
T ConvertTop(LuaStack& s) {
  std::optional<T> out;
  struct Job {
    std::optional<T>* out;
    static void Run(LuaStack& st, void* self) { static_cast<Job*>(self)->out->emplace(LuaConvert<T>::Check(st, 1)); }
  } job{&out};
  RunProtectedOnTop(s, &Job::Run, &job);
  return std::move(*out);
}

}  // namespace lua_detail

template <class T>
T LuaValue::As() const {
  if (!core_) {
    // A nil made by the host, of no state.
    if constexpr (std::is_same_v<T, LuaValue>) return *this;
    else if constexpr (lua_detail::IsNilable<T>::value) return T{};
    else if constexpr (std::is_same_v<T, bool>) return false;
    else throw LuaError(LuaErrorKind::Runtime, "cannot convert nil to a host value");
  }
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  Push(s);
  return lua_detail::ConvertTop<T>(s);
}

template <class T>
bool LuaValue::Is() const {
  if (!core_) return std::is_same_v<T, LuaValue>;
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  Push(s);
  return LuaConvert<T>::Match(s, s.Top()) > 0;
}

template <class K>
LuaValue LuaValue::Get(const K& key) const {
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  Push(s);
  int table = s.Top();
  LuaPush(s, key);
  return lua_detail::TableGet(s, table, false);
}

template <class K>
LuaValue LuaValue::RawGet(const K& key) const {
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  Push(s);
  int table = s.Top();
  LuaPush(s, key);
  return lua_detail::TableGet(s, table, true);
}

template <class K, class V>
void LuaValue::Set(const K& key, const V& value) const {
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  Push(s);
  int table = s.Top();
  LuaPush(s, key);
  LuaPush(s, value);
  lua_detail::TableSet(s, table, false);
}

template <class K, class V>
void LuaValue::RawSet(const K& key, const V& value) const {
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  Push(s);
  int table = s.Top();
  LuaPush(s, key);
  LuaPush(s, value);
  lua_detail::TableSet(s, table, true);
}

template <class... A>
std::vector<LuaValue> LuaValue::Call(const A&... args) const {
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  s.Reserve(static_cast<int>(sizeof...(A)) + 2);
  Push(s);
  (LuaPush(s, args), ...);
  return lua_detail::CallTop(s, static_cast<int>(sizeof...(A)));
}

template <class... A>
LuaCallResult LuaValue::PCall(const A&... args) const {
  if (!StateAlive() || !core_) {
    LuaCallResult r;
    r.errorKind = LuaErrorKind::State;
    r.error = "the value belongs to no open Lua state";
    return r;
  }
  lua_detail::HostFrame frame(core_);
  LuaStack& s = frame.Stack();
  s.Reserve(static_cast<int>(sizeof...(A)) + 2);
  Push(s);
  (LuaPush(s, args), ...);
  return lua_detail::PCallTop(s, static_cast<int>(sizeof...(A)));
}

}  // namespace fp
