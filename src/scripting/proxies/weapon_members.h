#pragma once
// The members of the weapon script types: weapons, projectiles, catalogue entries and the catalogue
// global (weapon_members.cpp); mounted weapons and turrets (mounted_weapon_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/weapon_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<WeaponProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MountedWeaponProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MountedStabilizedTurretProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ProjectileProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<WeaponEntryProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<LoadoutSetProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("WeaponManager")>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallWeaponConverters(const LuaState& lua);

}  // namespace fp
