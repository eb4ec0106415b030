#pragma once
// The members of the UI widget script types: canvases, texts and images (ui_widget_members.cpp),
// buttons, toggles, sliders, dropdowns, input fields and scroll views (ui_control_members.cpp).
#include "engine/lua/lua_state.h"
#include "scripting/proxies/ui_widget_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<CanvasProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<CanvasGroupProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<TextProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ImageProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RawImageProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ButtonProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ToggleProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<DropdownProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<InputFieldProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ScrollRectProxy>& t, const LuaState& lua);

}  // namespace fp
