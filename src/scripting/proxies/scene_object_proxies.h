#pragma once
// The scene object script types' proxy classes: reference proxies over engine objects, one per
// object through the cache.
#include <any>
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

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

template <>
struct ProxyClassOf<ProxyIndex("Transform")> {
  using type = TransformProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("GameObject")> {
  using type = GameObjectProxy;
};

}  // namespace fp
