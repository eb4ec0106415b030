#pragma once
// The members of the scene object and component script types (scene_object_members.cpp): scene
// objects, transforms, the common base of scripted components, rigid bodies, colliders and
// animators.
#include "engine/lua/lua_state.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

void AddMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState& lua);
// The "Transform" members, made for "Transform" and "RectTransform" values.
template <class T>
void AddTransformMembers(LuaTypeBuilder<T>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<GameObjectProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<MonoBehaviourProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RigidbodyProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<ColliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<BoxColliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<SphereColliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<CapsuleColliderProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<AnimatorProxy>& t, const LuaState& lua);
void AddMembers(LuaTypeBuilder<RuntimeAnimatorControllerProxy>& t, const LuaState& lua);

// Host values of this family become their proxies wherever they cross into a script.
void InstallSceneObjectConverters(const LuaState& lua);

}  // namespace fp
