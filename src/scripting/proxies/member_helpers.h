#pragma once
// Helpers the member files of the script types share.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"
#include "engine/object/game_object.h"

namespace fp {

// A script hash code for an object: its address folded to a non-negative 31-bit number.
inline double PointerHash(const void* p) { return static_cast<double>(std::hash<const void*>()(p) & 0x7FFFFFFF); }

// tostring gives the proxy's text; == is the proxy's identity (one proxy per object through the
// cache, so two values of one object are equal).
template <class P>
void AddIdentityMembers(LuaTypeBuilder<P>& t) {
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  t.Meta(LuaMark::Eq, [](const P& a, const P& b) { return &a == &b; }, {"lhs", "rhs"});
}

// The script constructor of a component type (the type called with no argument). Components live
// on scene objects here, so the new component sits on a new scene object of its own, named after
// the type and inactive until the script activates it (a new camera draws, a new body falls,
// only then). The proxy is new and not the cached one.
template <class P>
void AddComponentConstructor(LuaTypeBuilder<P>& t) {
  t.Constructor([] {
    GameObject* go = GameObject::Create(std::string(P::INFO.scriptName));
    go->SetActive(false);
    return std::make_shared<P>(go->template AddComponent<typename P::Target>());
  });
}

namespace member_detail {
std::shared_ptr<LuaCallable> NilFallback(const std::string& name, std::vector<std::vector<std::string>> argNames);
}

// The last overload of a member with several: chosen only when no other fits the arguments. It
// names the first nil (or missing) argument among `argNames` ("argument 'a' is nil"; an empty
// name is a position that is not checked), else reports that no overload takes the arguments.
// A member with one overload needs none: its own argument checks name the nil argument. With
// several lists of names, the one as long as the call's argument count is used (else the first).
template <class P>
void AddNilFallback(const LuaState& lua, lua_detail::MemberKind kind, const std::string& name,
                    std::vector<std::vector<std::string>> argNames, LuaMark mark = LuaMark::Visible) {
  lua_detail::AddMember(*lua.Core(), LuaTypeId<P>(), kind, name, mark, member_detail::NilFallback(name, std::move(argNames)));
}
// The same for a metamethod (`metaName` as "__mul" is the name the message gives).
template <class P>
void AddMetaNilFallback(const LuaState& lua, LuaMark mark, const std::string& metaName,
                        std::vector<std::vector<std::string>> argNames) {
  lua_detail::AddMember(*lua.Core(), LuaTypeId<P>(), lua_detail::MemberKind::Method, {}, mark,
                        member_detail::NilFallback(metaName, std::move(argNames)));
}
// The same for the constructors (the type value called as a function).
template <class P>
void AddConstructorNilFallback(const LuaState& lua, const std::string& typeName, std::vector<std::vector<std::string>> argNames) {
  lua_detail::AddMember(*lua.Core(), LuaTypeId<P>(), lua_detail::MemberKind::Static, typeName, LuaMark::Call,
                        member_detail::NilFallback(typeName, std::move(argNames)));
}
// A member that reads its arguments from the raw stack itself (any number of them), as the one
// overload of its name.
template <class P>
void AddRawMember(const LuaState& lua, lua_detail::MemberKind kind, const std::string& name,
                  std::function<int(LuaStack&)> f) {
  auto callable = std::make_shared<lua_detail::RawCallable>(std::move(f));
  callable->name = name;
  lua_detail::AddMember(*lua.Core(), LuaTypeId<P>(), kind, name, LuaMark::Visible, std::move(callable));
}

}  // namespace fp
