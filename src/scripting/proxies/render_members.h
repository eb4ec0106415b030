#pragma once
// The members of the render script types: renderers (render_members.cpp), materials, meshes,
// textures and sprites (material_members.cpp).
#include <functional>
#include <string>

#include "engine/lua/lua_state.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/render_proxies.h"

namespace fp {

// The members the behaviour script types share (cameras, lights, audio sources): the switch, the
// object and its transform, tag and name, hash and text.
template <class P>
void AddBehaviourMembers(LuaTypeBuilder<P>& t) {
  t.Property("enabled", [](const P& p) { return p.target().enabled(); }, [](P& p, bool on) { p.target().SetEnabled(on); });
  t.Property("isActiveAndEnabled", [](const P& p) { return p.target().isActiveAndEnabled(); });
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  t.Method("GetHashCode", [](const P& p) { return static_cast<double>(std::hash<const void*>()(&p.target()) & 0x7FFFFFFF); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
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
