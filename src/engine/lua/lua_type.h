#pragma once
// Host types registered as script user data. Each member carries a mark that decides what
// scripts see of it: a member under its own name, nothing (hidden), or a metamethod.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/lua_function.h"

namespace fp {

enum class LuaMark {
  Visible,   // a member under its own name
  Hidden,    // not reachable from scripts
  Call,      // __call: calling the value (on a static member: calling the type value)
  Add,       // __add
  Sub,       // __sub
  Mul,       // __mul
  Div,       // __div
  Unm,       // __unm
  Eq,        // __eq
  ToString,  // __tostring
  Index,     // __index for names that are no member: f(self, key)
  NewIndex,  // __newindex for names that are no member: f(self, key, value)
  Gc         // runs when the script value is collected, before the host object is released
};

namespace lua_detail {
enum class MemberKind { Method, Getter, Setter, Static, StaticGetter, StaticSetter };
void RegisterType(Core& core, int typeId, const std::string& name);
void AddMember(Core& core, int typeId, MemberKind kind, const std::string& name, LuaMark mark,
               std::shared_ptr<LuaCallable> callable);
void AddConversion(Core& core, int fromId, int toId, std::shared_ptr<LuaCallable> callable);
void ExposeType(Core& core, int typeId, const std::string& globalName);
}  // namespace lua_detail

template <class T>
class LuaTypeBuilder {
 public:
  explicit LuaTypeBuilder(std::shared_ptr<lua_detail::Core> core) : core_(std::move(core)) {}

  // An instance method, called as value:name(...). f is a member function or takes T& first.
  template <class F>
  LuaTypeBuilder& Method(const std::string& name, F f, std::vector<std::string> argNames = {},
                         LuaMark mark = LuaMark::Visible) {
    argNames.insert(argNames.begin(), "self");
    Add(lua_detail::MemberKind::Method, name, mark, MakeLuaCallable(name, std::move(f), std::move(argNames)));
    return *this;
  }
  // A metamethod from a function of all its operands; argNames names every operand, so a
  // wrong or nil operand is reported under its name ("argument 'b' is nil"). Several functions
  // with one mark are overloads of one metamethod.
  template <class F>
  LuaTypeBuilder& Meta(LuaMark mark, F f, std::vector<std::string> argNames = {}) {
    Add(lua_detail::MemberKind::Method, {}, mark, MakeLuaCallable(MetaName(mark), std::move(f), std::move(argNames)));
    return *this;
  }
  // A function of the type value (Type.name(...)).
  template <class F>
  LuaTypeBuilder& Static(const std::string& name, F f, std::vector<std::string> argNames = {},
                         LuaMark mark = LuaMark::Visible) {
    Add(lua_detail::MemberKind::Static, name, mark, MakeLuaCallable(name, std::move(f), std::move(argNames)));
    return *this;
  }
  // A constructor: calling the type value, Type(...). The type value itself is not passed on.
  template <class F>
  LuaTypeBuilder& Constructor(F f, std::vector<std::string> argNames = {}) {
    return Static(name_.empty() ? "constructor" : name_, std::move(f), std::move(argNames), LuaMark::Call);
  }
  // A read-only property: getter is a member function or takes const T&.
  template <class G>
  LuaTypeBuilder& Property(const std::string& name, G getter, LuaMark mark = LuaMark::Visible) {
    Add(lua_detail::MemberKind::Getter, name, mark, MakeLuaCallable(name, std::move(getter), {"self"}));
    return *this;
  }
  // A read-write property: setter is a member function or takes T& and the value.
  template <class G, class S>
  LuaTypeBuilder& Property(const std::string& name, G getter, S setter, LuaMark mark = LuaMark::Visible) {
    Property(name, std::move(getter), mark);
    Add(lua_detail::MemberKind::Setter, name, mark, MakeLuaCallable(name, std::move(setter), {"self", "value"}));
    return *this;
  }
  // A data member as a read-write property.
  template <class M>
  LuaTypeBuilder& Field(const std::string& name, M T::*field, LuaMark mark = LuaMark::Visible) {
    return Property(
        name, [field](const T& self) -> M { return self.*field; },
        [field](T& self, const M& value) { self.*field = value; }, mark);
  }
  template <class G>
  LuaTypeBuilder& StaticProperty(const std::string& name, G getter) {
    Add(lua_detail::MemberKind::StaticGetter, name, LuaMark::Visible, MakeLuaCallable(name, std::move(getter)));
    return *this;
  }
  template <class G, class S>
  LuaTypeBuilder& StaticProperty(const std::string& name, G getter, S setter) {
    StaticProperty(name, std::move(getter));
    Add(lua_detail::MemberKind::StaticSetter, name, LuaMark::Visible, MakeLuaCallable(name, std::move(setter), {"value"}));
    return *this;
  }
  // A one-to-one conversion: where a function wants a B and gets a T, it receives f(t). The
  // result may be a B, a B* or a std::shared_ptr<B>. Conversions are single steps; they do not chain.
  template <class B, class F>
  LuaTypeBuilder& ConvertsTo(F f) {
    lua_detail::AddConversion(*core_, LuaTypeId<T>(), LuaTypeId<B>(), MakeLuaCallable(name_ + " conversion", std::move(f), {"value"}));
    return *this;
  }
  // Sets a global to the type value (by default under the registered name).
  LuaTypeBuilder& Expose(const std::string& globalName = {}) {
    lua_detail::ExposeType(*core_, LuaTypeId<T>(), globalName.empty() ? name_ : globalName);
    return *this;
  }

  // Called by LuaState::RegisterType.
  LuaTypeBuilder& Register(const std::string& name) {
    name_ = name;
    lua_detail::RegisterType(*core_, LuaTypeId<T>(), name);
    return *this;
  }

 private:
  static const char* MetaName(LuaMark mark) {
    switch (mark) {
      case LuaMark::Call: return "__call";
      case LuaMark::Add: return "__add";
      case LuaMark::Sub: return "__sub";
      case LuaMark::Mul: return "__mul";
      case LuaMark::Div: return "__div";
      case LuaMark::Unm: return "__unm";
      case LuaMark::Eq: return "__eq";
      case LuaMark::ToString: return "__tostring";
      case LuaMark::Index: return "__index";
      case LuaMark::NewIndex: return "__newindex";
      case LuaMark::Gc: return "__gc";
      default: return "member";
    }
  }
  void Add(lua_detail::MemberKind kind, const std::string& name, LuaMark mark, std::shared_ptr<LuaCallable> c) {
    lua_detail::AddMember(*core_, LuaTypeId<T>(), kind, name, mark, std::move(c));
  }

  std::shared_ptr<lua_detail::Core> core_;
  std::string name_;
};

}  // namespace fp
