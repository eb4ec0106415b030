#pragma once
// The members of the render script types: renderers (render_members.cpp), materials, meshes,
// textures and sprites (material_members.cpp).
#include <functional>
#include <string>

#include "engine/lua/lua_state.h"
#include "scripting/proxies/component_common_members.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/render_proxies.h"

namespace fp {

// The members the behaviour script types share (cameras, lights, audio sources): the switch and
// what every component type has.
template <class P>
void AddBehaviourMembers(LuaTypeBuilder<P>& t) {
  t.Property("enabled", [](const P& p) { return p.target().enabled(); }, [](P& p, bool on) { p.target().SetEnabled(on); });
  t.Property("isActiveAndEnabled", [](const P& p) { return p.target().isActiveAndEnabled(); });
  AddComponentCommon(t);
}

void AddMembers(LuaTypeBuilder<CameraProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<LightProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RenderSettingsProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RendererProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MeshRendererProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SkinnedMeshRendererProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<LineRendererProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ParticleSystemProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MaterialProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MeshProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<TextureProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SpriteProxy>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallRenderConverters(const LuaState& lua);

}  // namespace fp
