#pragma once
// The members of the animator and animator controller script types (animator_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<AnimatorProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RuntimeAnimatorControllerProxy>& t, const LuaState& lua);

}  // namespace fp
