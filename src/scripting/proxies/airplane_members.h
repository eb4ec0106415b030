#pragma once
// The members of "Airplane" (airplane_members.cpp): every "Vehicle" member, written with the other
// vehicle kinds, and the fixed-wing flight model's own values.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/airplane_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<AirplaneProxy>& t, const LuaState& lua);
// The flight model's own values only (the "Vehicle" members are added beside them).
void AddAirplaneFields(LuaTypeBuilder<AirplaneProxy>& t);

}  // namespace fp
