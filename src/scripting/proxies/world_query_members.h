#pragma once
// The members of the world-query globals (world_query_members.cpp): "Physics" and "Water".
#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

void AddMembers(LuaTypeBuilder<FP_PROXY("Physics")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Water")>& t, const LuaState& lua);

}  // namespace fp
