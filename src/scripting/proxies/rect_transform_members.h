#pragma once
// The members of "RectTransform" (rect_transform_members.cpp): the rectangle's anchors, pivot,
// offsets and size, its corners, and its plain "Transform" value.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/rect_transform_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<RectTransformProxy>& t, const LuaState& lua);

}  // namespace fp
