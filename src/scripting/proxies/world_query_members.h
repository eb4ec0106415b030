#pragma once
// The members of the world-query globals (world_query_members.cpp): "Physics", "Pathfinding" and "Water", and the navigation node type.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/world_query_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<FP_PROXY("Physics")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Water")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Pathfinding")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<WPathfindingNodeProxy>& t, const LuaState& lua);

}  // namespace fp
