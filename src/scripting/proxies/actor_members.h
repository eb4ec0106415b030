#pragma once
// The members of the soldier script types (actor_members.cpp): "Actor", "AiActorController" and
// "Ladder". Their proxies are the reference family's own class (other families hand actors to
// scripts through it too); the members reach the soldier, its bot controller or the ladder.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

class Actor;
class AiActorController;
class Ladder;

void AddMembers(LuaTypeBuilder<FP_PROXY("Actor")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("AiActorController")>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<FP_PROXY("Ladder")>& t, const LuaState& lua);

// The live host object behind a proxy of these types; a destroyed one ends the script call.
Actor& ActorOf(const FP_PROXY("Actor")& p);
// The host object behind a script argument that may be nil (nil: none).
Actor* ActorOrNull(const FP_PROXY("Actor")* p);

// Actors, bot controllers and ladders become their proxies wherever they cross into a script.
void InstallActorConverters(const LuaState& lua);

}  // namespace fp
