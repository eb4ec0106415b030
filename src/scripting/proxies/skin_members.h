#pragma once
// The members of the soldier records (skin_members.cpp): "ActorSkin", "MeshSkin" and
// "LoadoutPickStrategy".
#include "engine/lua/lua_state.h"
#include "scripting/proxies/skin_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<ActorSkinProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MeshSkinProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<LoadoutPickStrategyProxy>& t, const LuaState& lua);

}  // namespace fp
