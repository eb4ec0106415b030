#pragma once
// The members of the vehicle script types (vehicle_members.cpp): vehicles and their kinds,
// seats, spawners and resupply crates.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/vehicle_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<VehicleProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ArcadeCarProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<HelicopterProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<BoatProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<AnimationDrivenVehicleProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SeatProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<TurretSpawnerProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<VehicleSpawnerProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ResupplyCrateProxy>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallVehicleConverters(const LuaState& lua);

}  // namespace fp
