#pragma once
// The members of the value script types: vectors and quaternions (value_type_members.cpp);
// matrices, colours, bounds, planes, rays, ray-cast hits, damage and follow-up spread records
// (record_value_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/value_type_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<Vector2Proxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<Vector3Proxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<Vector4Proxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<QuaternionProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<Matrix4x4Proxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ColorProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<BoundsProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<PlaneProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RayProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RaycastHitProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<WDamageInfoProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<WFollowupSpreadProxy>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallValueTypeConverters(const LuaState& lua);

}  // namespace fp
