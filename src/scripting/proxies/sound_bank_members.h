#pragma once
// The members of "SoundBank" (sound_bank_members.cpp): a level's clip set played through one
// audio source.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

void AddMembers(LuaTypeBuilder<FP_PROXY("SoundBank")>& t, const LuaState& lua);

}  // namespace fp
