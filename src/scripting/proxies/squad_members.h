#pragma once
// The members of the squad script types and the actor registry's global (squad_members.cpp):
// "Squad", "Order", "SpawnPoint", "CapturePoint" and "ActorManager".
#include "engine/lua/lua_state.h"
#include "scripting/proxies/squad_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<FP_PROXY("Squad")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<OrderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("SpawnPoint")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("CapturePoint")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("ActorManager")>& t, const LuaState& lua);

// Squads, orders and points become their proxies wherever they cross into a script.
void InstallSquadConverters(const LuaState& lua);

}  // namespace fp
