#pragma once
// The members of the value script types and of the math globals (value_type_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/value_type_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<Vector3Proxy>& t, const LuaState& lua);
// Host values of this family become their proxies wherever they cross into a script.
void InstallValueTypeConverters(const LuaState& lua);

}  // namespace fp
