#pragma once
// The members of the mod data script types (mod_data_members.cpp): "Mutator" and
// "DataContainer".
#include "engine/lua/lua_state.h"
#include "scripting/proxies/mod_data_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<MutatorEntryProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<DataContainerProxy>& t, const LuaState& lua);

// Mutator entries and data containers become their proxies wherever they cross into a script.
void InstallModDataConverters(const LuaState& lua);

}  // namespace fp
