#pragma once
// The members of the render script types (render_members.cpp): renderers, materials, meshes,
// textures and sprites.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/render_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<RendererProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MeshRendererProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SkinnedMeshRendererProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MaterialProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MeshProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<TextureProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SpriteProxy>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallRenderConverters(const LuaState& lua);

}  // namespace fp
