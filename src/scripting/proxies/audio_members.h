#pragma once
// The members of the audio script types (audio_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/audio_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<AudioSourceProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<AudioClipProxy>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallAudioConverters(const LuaState& lua);

}  // namespace fp
