#pragma once
// Helpers the member files of the script types share.
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"

namespace fp {

// tostring gives the proxy's text; == is the proxy's identity (one proxy per object through the
// cache, so two values of one object are equal).
template <class P>
void AddIdentityMembers(LuaTypeBuilder<P>& t) {
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  t.Meta(LuaMark::Eq, [](const P& a, const P& b) { return &a == &b; }, {"lhs", "rhs"});
}

namespace member_detail {
std::shared_ptr<LuaCallable> NilFallback(const std::string& name, std::vector<std::string> argNames);
}

// The last overload of a member with several: chosen only when no other fits the arguments. It
// names the first nil (or missing) argument among `argNames` ("argument 'a' is nil"; an empty
// name is a position that is not checked), else reports that no overload takes the arguments.
// A member with one overload needs none: its own argument checks name the nil argument.
template <class P>
void AddNilFallback(const LuaState& lua, lua_detail::MemberKind kind, const std::string& name, LuaMark mark,
                    std::vector<std::string> argNames) {
  lua_detail::AddMember(*lua.Core(), LuaTypeId<P>(), kind, name, mark, member_detail::NilFallback(name, std::move(argNames)));
}
// The same for a metamethod (`metaName` as "__mul" is the name the message gives).
template <class P>
void AddMetaNilFallback(const LuaState& lua, LuaMark mark, const std::string& metaName, std::vector<std::string> argNames) {
  lua_detail::AddMember(*lua.Core(), LuaTypeId<P>(), lua_detail::MemberKind::Method, {}, mark,
                        member_detail::NilFallback(metaName, std::move(argNames)));
}

}  // namespace fp
