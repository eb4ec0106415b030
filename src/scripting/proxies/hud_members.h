#pragma once
// The members of the player and screen globals (hud_members.cpp): "Player", "PlayerCamera",
// "SpawnUi", "Overlay", "IngameDialog", "Minimap", "PortraitGenerator", "EffectUi" and "GameManager".
#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

void AddMembers(LuaTypeBuilder<FP_PROXY("Player")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("PlayerCamera")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("SpawnUi")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Overlay")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("IngameDialog")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Minimap")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("PortraitGenerator")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("EffectUi")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("GameManager")>& t, const LuaState& lua);

}  // namespace fp
