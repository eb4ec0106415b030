#pragma once
// Where the members of each script type are written: one AddMembers overload per proxy class
// with members of its own, declared in its family's header and defined in the family's .cpp.
// The registrar calls the overload of each class that has one; a class without one gets its
// family's default members. A new family adds its header here (one line) and its own files.
#include "scripting/proxies/actor_members.h"
#include "scripting/proxies/airplane_members.h"
#include "scripting/proxies/audio_members.h"
#include "scripting/proxies/global_members.h"
#include "scripting/proxies/hud_members.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/mod_data_members.h"
#include "scripting/proxies/rect_transform_members.h"
#include "scripting/proxies/render_members.h"
#include "scripting/proxies/scene_object_members.h"
#include "scripting/proxies/scripting_layer_proxies.h"
#include "scripting/proxies/skin_members.h"
#include "scripting/proxies/sound_bank_members.h"
#include "scripting/proxies/squad_members.h"
#include "scripting/proxies/ui_widget_members.h"
#include "scripting/proxies/value_type_members.h"
#include "scripting/proxies/vehicle_members.h"
#include "scripting/proxies/weapon_members.h"
#include "scripting/proxies/world_query_members.h"

namespace fp {

// Every family's host-to-script converters; a new family adds its call here.
inline void InstallFamilyConverters(const LuaState& lua) {
  InstallValueTypeConverters(lua);
  InstallGlobalConverters(lua);
  InstallSceneObjectConverters(lua);
  // The scripting layer's event arguments first: a family that has its own converter for one of
  // those kinds (a projectile, a spawner) installs it after and so decides.
  InstallScriptingLayerConverters(lua);
  InstallWeaponConverters(lua);
  InstallVehicleConverters(lua);
  InstallRenderConverters(lua);
  InstallAudioConverters(lua);
  InstallActorConverters(lua);
  InstallSquadConverters(lua);
  InstallModDataConverters(lua);
}

}  // namespace fp
