#pragma once
// The members of the rigid body and collider script types (rigidbody_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<RigidbodyProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ColliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<BoxColliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SphereColliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<CapsuleColliderProxy>& t, const LuaState& lua);

}  // namespace fp
