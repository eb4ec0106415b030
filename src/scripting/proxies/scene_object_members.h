#pragma once
// The members of the scene object and component script types (scene_object_members.cpp): scene
// objects and the common base of scripted components. Transforms are in transform_members.h,
// rigid bodies and colliders in rigidbody_members.h, animators in animator_members.h.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/animator_members.h"
#include "scripting/proxies/rigidbody_members.h"
#include "scripting/proxies/scene_object_proxies.h"
#include "scripting/proxies/transform_members.h"

namespace fp {

void AddMembers(LuaTypeBuilder<GameObjectProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MonoBehaviourProxy>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallSceneObjectConverters(const LuaState& lua);

}  // namespace fp
