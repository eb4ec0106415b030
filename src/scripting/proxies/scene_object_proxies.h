#pragma once
// The scene object script types' proxy classes: reference proxies over engine objects, one per
// object through the cache.
#include <any>
#include <memory>
#include <string>

#include <type_traits>

#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

class GameObjectProxy;

// "Transform": one engine transform.
class TransformProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("Transform")];
  using Target = Transform;
  explicit TransformProxy(Transform* target) : _value(target) {}
  static std::shared_ptr<TransformProxy> New(Transform* target) { return proxy_detail::NewCached<TransformProxy>(target); }
  static std::shared_ptr<TransformProxy> New(Object* target) { return New(dynamic_cast<Transform*>(target)); }
  std::any GetValue() const override { return _value.get(); }
  Object* TargetObject() const { return _value.get(); }
  // The live target; a destroyed one ends the script call with a message.
  Transform& target() const;
  std::string ToString() const { return _value ? _value->name() : std::string("null"); }

 private:
  Ref<Transform> _value;
};

// "GameObject": one engine scene object.
class GameObjectProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("GameObject")];
  explicit GameObjectProxy(GameObject* target) : _value(target) {}
  static std::shared_ptr<GameObjectProxy> New(GameObject* target) { return proxy_detail::NewCached<GameObjectProxy>(target); }
  static std::shared_ptr<GameObjectProxy> New(Object* target) { return New(dynamic_cast<GameObject*>(target)); }
  std::any GetValue() const override { return _value.get(); }
  Object* TargetObject() const { return _value.get(); }
  GameObject& target() const;
  std::string ToString() const { return _value ? _value->name() : std::string("null"); }

 private:
  Ref<GameObject> _value;
};

// A component script type: a reference proxy over one engine component of kind T.
template <class T, int I>
class ComponentProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  using Target = T;
  explicit ComponentProxy(T* target) : _value(target) {}
  static std::shared_ptr<ComponentProxy> New(T* target) { return proxy_detail::NewCached<ComponentProxy>(target); }
  template <class U, class = std::enable_if_t<!std::is_same_v<U, T> && std::is_base_of_v<Object, U>>>
  static std::shared_ptr<ComponentProxy> New(U* target) {
    return New(dynamic_cast<T*>(static_cast<Object*>(target)));
  }
  std::any GetValue() const override { return _value.get(); }
  Object* TargetObject() const { return _value.get(); }
  // The live target; a destroyed one ends the script call with a message.
  T& target() const {
    T* t = _value.get();
    if (proxy_detail::IsGone(t)) throw ProxyTargetDestroyed(INFO.scriptName.data());
    return *t;
  }
  // The engine object's own name (a game class may have a field of that name too).
  std::string ToString() const { return _value ? static_cast<const Object*>(_value.get())->name() : std::string("null"); }

 private:
  Ref<T> _value;
};

using RigidbodyProxy = ComponentProxy<Rigidbody, ProxyIndex("Rigidbody")>;
using ColliderProxy = ComponentProxy<Collider, ProxyIndex("Collider")>;
using BoxColliderProxy = ComponentProxy<BoxCollider, ProxyIndex("BoxCollider")>;
using SphereColliderProxy = ComponentProxy<SphereCollider, ProxyIndex("SphereCollider")>;
using CapsuleColliderProxy = ComponentProxy<CapsuleCollider, ProxyIndex("CapsuleCollider")>;
using AnimatorProxy = ComponentProxy<Animator, ProxyIndex("Animator")>;
using MonoBehaviourProxy = ComponentProxy<MonoBehaviour, ProxyIndex("MonoBehaviour")>;

// "RuntimeAnimatorController": a controller asset an animator plays (shared, not an engine
// object), one proxy per controller through the cache. A proxy made by the script constructor
// wraps no controller.
class RuntimeAnimatorControllerProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("RuntimeAnimatorController")];
  using Controller = std::shared_ptr<const RuntimeAnimatorController>;
  RuntimeAnimatorControllerProxy() = default;
  explicit RuntimeAnimatorControllerProxy(Controller c) : _value(std::move(c)) {}
  static std::shared_ptr<RuntimeAnimatorControllerProxy> New(const Controller& c);
  std::any GetValue() const override { return _value; }
  const Controller& controller() const { return _value; }
  std::string ToString() const;

 private:
  Controller _value;
};

template <>
struct ProxyClassOf<ProxyIndex("Transform")> {
  using type = TransformProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("GameObject")> {
  using type = GameObjectProxy;
};
#define FP_COMPONENT_PROXY_CLASS(scriptName, cls) \
  template <>                                     \
  struct ProxyClassOf<ProxyIndex(scriptName)> {   \
    using type = cls;                             \
  };
FP_COMPONENT_PROXY_CLASS("Rigidbody", RigidbodyProxy)
FP_COMPONENT_PROXY_CLASS("Collider", ColliderProxy)
FP_COMPONENT_PROXY_CLASS("BoxCollider", BoxColliderProxy)
FP_COMPONENT_PROXY_CLASS("SphereCollider", SphereColliderProxy)
FP_COMPONENT_PROXY_CLASS("CapsuleCollider", CapsuleColliderProxy)
FP_COMPONENT_PROXY_CLASS("Animator", AnimatorProxy)
FP_COMPONENT_PROXY_CLASS("MonoBehaviour", MonoBehaviourProxy)
FP_COMPONENT_PROXY_CLASS("RuntimeAnimatorController", RuntimeAnimatorControllerProxy)
#undef FP_COMPONENT_PROXY_CLASS

}  // namespace fp
