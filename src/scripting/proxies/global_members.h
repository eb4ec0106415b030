#pragma once
// The members of the math, random, time, input, screen and colour globals and of the
// moving-average types (global_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/global_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<FP_PROXY("Mathf")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Random")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("MathUtils")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Time")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Screen")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Input")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("ColorScheme")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MeanFilterProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MeanFilterVector3Proxy>& t, const LuaState& lua);

// Starts the clock of Time.timeSinceLevelLoad (it follows the scene loads from now on).
void InstallGlobalConverters(const LuaState& lua);

}  // namespace fp
