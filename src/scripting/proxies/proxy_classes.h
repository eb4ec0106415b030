#pragma once
// The proxy classes. Each entry of kProxyClasses has one class, ProxyClass<I>. The classes whose
// members are written here have their own types (TransformProxy, GameObjectProxy, Vector3Proxy);
// the others are the family templates below, which carry the name, family, target and base
// conversion of the script type, and gain their members where their script types are built.
#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "scripting/proxies/object_cache.h"
#include "scripting/proxies/proxy.h"
#include "scripting/proxies/proxy_list.h"

namespace fp {

namespace proxy_detail {
// Engine objects count as destroyed from the moment Destroy is called on them.
inline bool IsGone(const Object* o) { return o == nullptr || o->IsPendingDestroy(); }

// The cached proxy of class P for an engine object, made and cached on first demand.
template <class P, class T>
std::shared_ptr<P> NewCached(T* target) {
  if (IsGone(target)) return nullptr;
  if (auto found = ObjectCache::GetAs<P>(target)) return found;
  auto proxy = std::make_shared<P>(target);
  ObjectCache::Add(typeid(P), target, proxy, static_cast<const Object*>(target)->slot());
  return proxy;
}
}  // namespace proxy_detail

// A reference proxy over an engine object.
template <int I>
class ReferenceProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  explicit ReferenceProxy(Object* target) : _value(target) {}
  static std::shared_ptr<ReferenceProxy> New(Object* target) { return proxy_detail::NewCached<ReferenceProxy>(target); }
  std::any GetValue() const override { return _value.get(); }
  Object* TargetObject() const { return _value.get(); }
  std::string ToString() const { return _value ? _value->name() : std::string("null"); }

 private:
  Ref<Object> _value;
};

// A value proxy whose value type comes with its script type's members.
template <int I>
class ValueProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  std::any GetValue() const override { return {}; }
  std::string ToString() const { return std::string(INFO.scriptName); }
};

template <int I>
class StaticProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  std::any GetValue() const override { throw ProxyIsStatic(); }
};

// Static members, and a placeholder value: "Mathf" and "Input" hold an empty value, "Random" 0.
template <int I>
class DummyValueProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  std::any GetValue() const override { return 0.0; }
  std::string ToString() const { return std::string(INFO.scriptName); }
};

template <int I, ProxyFamily F = kProxyClasses[I].family>
struct FamilyProxy;
template <int I>
struct FamilyProxy<I, ProxyFamily::Reference> {
  using type = ReferenceProxy<I>;
};
template <int I>
struct FamilyProxy<I, ProxyFamily::Value> {
  using type = ValueProxy<I>;
};
template <int I>
struct FamilyProxy<I, ProxyFamily::Static> {
  using type = StaticProxy<I>;
};
template <int I>
struct FamilyProxy<I, ProxyFamily::DummyValue> {
  using type = DummyValueProxy<I>;
};

// "Vector3": a copy of a vector.
class Vector3Proxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("Vector3")];
  Vector3Proxy() = default;
  explicit Vector3Proxy(const Vector3& v) : _value(v) {}
  static Vector3Proxy New(const Vector3& v) { return Vector3Proxy(v); }
  std::any GetValue() const override { return _value; }
  const Vector3& value() const { return _value; }
  Vector3& value() { return _value; }
  std::string ToString() const;

 private:
  Vector3 _value;
};

class GameObjectProxy;

// "Transform": one engine transform.
class TransformProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("Transform")];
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

template <int I>
struct ProxyClassOf {
  using type = typename FamilyProxy<I>::type;
};
template <>
struct ProxyClassOf<ProxyIndex("Vector3")> {
  using type = Vector3Proxy;
};
template <>
struct ProxyClassOf<ProxyIndex("Transform")> {
  using type = TransformProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("GameObject")> {
  using type = GameObjectProxy;
};

template <int I>
using ProxyClass = typename ProxyClassOf<I>::type;

// The proxy class of a script type by name, at compile time: ProxyOf<"Vehicle">.
#define FP_PROXY(scriptName) ::fp::ProxyClass<::fp::ProxyIndex(scriptName)>

}  // namespace fp

// The scripting layer's own script types.
#include "scripting/proxies/scripting_layer_proxies.h"
