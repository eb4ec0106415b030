#pragma once
// The members of the scene object and component script types (scene_object_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<GameObjectProxy>& t, const LuaState& lua);
// Host values of this family become their proxies wherever they cross into a script.
void InstallSceneObjectConverters(const LuaState& lua);

}  // namespace fp
