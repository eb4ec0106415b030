#pragma once
// Host functions bound for scripts. A LuaCallable reads its arguments with the converters of
// lua_stack.h, calls the host function and pushes its results. Parameters:
//   T, const T&     taken from the script (for registered types: the boxed object itself)
//   T& (registered) the boxed object itself, changed in place
//   T& (other)      taken from the script and returned again after the result (by reference)
//   LuaOut<T>&      not taken from the script; returned after the result
//   LuaStack&       the raw stack (takes no argument)
// A std::tuple result returns several values.
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lua/lua_stack.h"
#include "engine/runtime/std_function.h"

namespace fp {

class LuaCallable {
 public:
  virtual ~LuaCallable() = default;
  // Runs with the arguments at stack indices 1..top; returns how many results it pushed.
  virtual int Invoke(LuaStack& s) = 0;
  // How well the arguments on the stack fit (0: they do not); chooses among overloads.
  virtual int Match(LuaStack& s) const = 0;
  // The name of the argument at a stack index, or empty when it has none.
  std::string ArgName(int index) const {
    if (index >= 1 && index <= static_cast<int>(argNames.size())) return argNames[static_cast<std::size_t>(index - 1)];
    return {};
  }

  std::string name;
  std::vector<std::string> argNames;  // by stack index, from 1
  // Arguments the function reads from the stack; missing ones are filled with nil before it
  // runs, so values pushed while reading (conversions) never take an argument's place. -1: any.
  int inputs = -1;
};

namespace lua_detail {

template <class T>
struct IsLuaOut : std::false_type {};
template <class T>
struct IsLuaOut<LuaOut<T>> : std::true_type {};
template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

enum SlotKind { SLOT_STACK, SLOT_OUT, SLOT_OBJECT, SLOT_REF, SLOT_VALUE };

template <class P>
constexpr SlotKind KindOf() {
  using V = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<V, LuaStack>) {
    return SLOT_STACK;
  } else if constexpr (IsLuaOut<V>::value) {
    return SLOT_OUT;
  } else if constexpr (LuaConvert<V>::IS_OBJECT) {
    return SLOT_OBJECT;
  } else if constexpr (std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>) {
    return SLOT_REF;
  } else {
    return SLOT_VALUE;
  }
}

template <class P, SlotKind K = KindOf<P>()>
struct ArgSlot;

template <class P>
struct ArgSlot<P, SLOT_STACK> {
  static constexpr int IN = 0;
  LuaStack* stack = nullptr;
  void Read(LuaStack& s, int&) { stack = &s; }
  static int Match(LuaStack&, int&) { return 1; }
  LuaStack& Get() { return *stack; }
  int PushOut(LuaStack&) { return 0; }
};

template <class P>
struct ArgSlot<P, SLOT_OUT> {
  static constexpr int IN = 0;
  using V = std::remove_cvref_t<P>;
  V out;
  void Read(LuaStack&, int&) {}
  static int Match(LuaStack&, int&) { return 1; }
  V& Get() { return out; }
  int PushOut(LuaStack& s) {
    s.Reserve(1);
    LuaConvert<std::remove_cvref_t<decltype(out.value)>>::Push(s, out.value);
    return 1;
  }
};

template <class P>
struct ArgSlot<P, SLOT_OBJECT> {
  static constexpr int IN = 1;
  using V = std::remove_cvref_t<P>;
  V* object = nullptr;
  void Read(LuaStack& s, int& index) { object = static_cast<V*>(s.CheckObject(index++, LuaTypeId<V>())); }
  static int Match(LuaStack& s, int& index) { return s.MatchObject(index++, LuaTypeId<V>()); }
  decltype(auto) Get() {
    if constexpr (std::is_lvalue_reference_v<P>) return static_cast<P>(*object);
    else return static_cast<const V&>(*object);
  }
  int PushOut(LuaStack&) { return 0; }
};

template <class P>
struct ArgSlot<P, SLOT_REF> {
  static constexpr int IN = 1;
  using V = std::remove_cvref_t<P>;
  V value{};
  void Read(LuaStack& s, int& index) { value = LuaConvert<V>::Check(s, index++); }
  static int Match(LuaStack& s, int& index) { return LuaConvert<V>::Match(s, index++); }
  V& Get() { return value; }
  int PushOut(LuaStack& s) {
    s.Reserve(1);
    LuaConvert<V>::Push(s, value);
    return 1;
  }
};

template <class P>
struct ArgSlot<P, SLOT_VALUE> {
  static constexpr int IN = 1;
  using V = std::remove_cvref_t<P>;
  V value{};
  void Read(LuaStack& s, int& index) { value = LuaConvert<V>::Check(s, index++); }
  static int Match(LuaStack& s, int& index) { return LuaConvert<V>::Match(s, index++); }
  decltype(auto) Get() {
    if constexpr (std::is_lvalue_reference_v<P>) return static_cast<P>(value);
    else return std::move(value);
  }
  int PushOut(LuaStack&) { return 0; }
};

template <class R>
int PushResult(LuaStack& s, R&& result) {
  using D = std::remove_cvref_t<R>;
  if constexpr (IsTuple<D>::value) {
    s.Reserve(static_cast<int>(std::tuple_size_v<D>) + 1);
    std::apply([&](const auto&... v) { (LuaPush(s, v), ...); }, result);
    return static_cast<int>(std::tuple_size_v<D>);
  } else {
    s.Reserve(1);
    LuaPush(s, result);
    return 1;
  }
}

template <class F, class R, class... P>
class BoundCallable final : public LuaCallable {
 public:
  explicit BoundCallable(F f) : f_(std::move(f)) { inputs = (0 + ... + ArgSlot<P>::IN); }

  int Invoke(LuaStack& s) override { return Run(s, std::index_sequence_for<P...>{}); }

  int Match(LuaStack& s) const override {
    constexpr int IN = (0 + ... + ArgSlot<P>::IN);
    if (s.Top() > IN) return 0;
    int score = 1;
    [[maybe_unused]] int index = 1;
    bool ok = true;
    [[maybe_unused]] auto add = [&](int m) {
      if (m == 0) ok = false;
      score += m;
    };
    ((ok ? add(ArgSlot<P>::Match(s, index)) : void()), ...);
    return ok ? score : 0;
  }

 private:
  template <std::size_t... I>
  int Run(LuaStack& s, std::index_sequence<I...>) {
    std::tuple<ArgSlot<P>...> slots;
    [[maybe_unused]] int index = 1;
    (std::get<I>(slots).Read(s, index), ...);
    int count = 0;
    if constexpr (std::is_void_v<R>) {
      f_(std::get<I>(slots).Get()...);
    } else {
      count = PushResult(s, f_(std::get<I>(slots).Get()...));
    }
    ((count += std::get<I>(slots).PushOut(s)), ...);
    return count;
  }

  F f_;
};

// A host function that works on the raw stack and returns its result count.
class RawCallable final : public LuaCallable {
 public:
  explicit RawCallable(std::function<int(LuaStack&)> f) : f_(std::move(f)) {}
  int Invoke(LuaStack& s) override { return f_(s); }
  int Match(LuaStack&) const override { return 1; }

 private:
  std::function<int(LuaStack&)> f_;
};

template <class F>
struct Signature : Signature<decltype(&F::operator())> {};
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Bound = std::tuple<R, P...>;
};
template <class R, class... P>
struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const> : Signature<R (*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...)> : Signature<R (*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const noexcept> : Signature<R (*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) noexcept> : Signature<R (*)(P...)> {};

// Member functions become functions taking the object first.
template <class C, class R, class... P>
auto WrapMember(R (C::*pm)(P...)) {
  return [pm](C& self, P... p) -> R { return (self.*pm)(std::forward<P>(p)...); };
}
template <class C, class R, class... P>
auto WrapMember(R (C::*pm)(P...) const) {
  return [pm](const C& self, P... p) -> R { return (self.*pm)(std::forward<P>(p)...); };
}
template <class C, class R, class... P>
auto WrapMember(R (C::*pm)(P...) noexcept) {
  return [pm](C& self, P... p) -> R { return (self.*pm)(std::forward<P>(p)...); };
}
template <class C, class R, class... P>
auto WrapMember(R (C::*pm)(P...) const noexcept) {
  return [pm](const C& self, P... p) -> R { return (self.*pm)(std::forward<P>(p)...); };
}

template <class F, class Tuple>
struct MakeBound;
template <class F, class R, class... P>
struct MakeBound<F, std::tuple<R, P...>> {
  using Type = BoundCallable<F, R, P...>;
};

template <class F>
auto AsFunctionObject(F f) {
  if constexpr (std::is_member_function_pointer_v<F>) {
    return WrapMember(f);
  } else if constexpr (std::is_function_v<std::remove_pointer_t<F>>) {
    return static_cast<std::add_pointer_t<std::remove_pointer_t<F>>>(f);
  } else {
    return f;
  }
}

}  // namespace lua_detail

// Makes a callable of any host function, member function or function object.
template <class F>
std::shared_ptr<LuaCallable> MakeLuaCallable(std::string name, F f, std::vector<std::string> argNames = {}) {
  auto fo = lua_detail::AsFunctionObject(std::move(f));
  using FO = decltype(fo);
  using Bound = typename lua_detail::MakeBound<FO, typename lua_detail::Signature<FO>::Bound>::Type;
  auto callable = std::make_shared<Bound>(std::move(fo));
  callable->name = std::move(name);
  callable->argNames = std::move(argNames);
  return callable;
}

// A host function with one or more overloads, ready to push or store as a script value.
class LuaFunction {
  struct RawTag {};

 public:
  template <class F>
  LuaFunction(std::string name, F f, std::vector<std::string> argNames = {}) : name_(std::move(name)) {
    overloads_.push_back(MakeLuaCallable(name_, std::move(f), std::move(argNames)));
  }
  // A function working on the raw stack: its arguments at 1..top, returning its result count.
  static LuaFunction Raw(std::string name, std::function<int(LuaStack&)> f) {
    auto callable = std::make_shared<lua_detail::RawCallable>(std::move(f));
    callable->name = name;
    return LuaFunction(RawTag{}, std::move(name), std::move(callable));
  }
  // Adds an overload; a call picks the one whose parameters fit the arguments best.
  template <class F>
  LuaFunction& Overload(F f, std::vector<std::string> argNames = {}) {
    overloads_.push_back(MakeLuaCallable(name_, std::move(f), std::move(argNames)));
    return *this;
  }
  const std::string& Name() const { return name_; }
  const std::vector<std::shared_ptr<LuaCallable>>& Overloads() const { return overloads_; }

 private:
  LuaFunction(RawTag, std::string name, std::shared_ptr<LuaCallable> callable) : name_(std::move(name)) {
    overloads_.push_back(std::move(callable));
  }
  std::string name_;
  std::vector<std::shared_ptr<LuaCallable>> overloads_;
};

template <>
struct LuaConvert<LuaFunction> {
  static constexpr bool IS_OBJECT = false;
  static void Push(LuaStack& s, const LuaFunction& f) { s.PushFunction(f.Overloads(), f.Name()); }
};

}  // namespace fp
