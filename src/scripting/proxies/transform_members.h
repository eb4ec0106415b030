#pragma once
// The members of the transform script type (transform_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState& lua);
// The "Transform" members, made for "Transform" and "RectTransform" values.
template <class T>
void AddTransformMembers(LuaTypeBuilder<T>& t, const LuaState& lua);

}  // namespace fp
