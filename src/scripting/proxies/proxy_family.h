#pragma once
// The proxy families. Each entry of kProxyClasses has one class, ProxyClass<I>: by default the
// family template below, which carries the name, family, target and base conversion of the
// script type. A script type with members of its own has its own class, declared in its family's
// header (value_type_proxies.h, scene_object_proxies.h, ...) together with the ProxyClassOf
// specialisation that names it; proxy_classes.h gathers them all.
#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/object/object.h"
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

template <int I>
struct ProxyClassOf {
  using type = typename FamilyProxy<I>::type;
};

template <int I>
using ProxyClass = typename ProxyClassOf<I>::type;

// The proxy class of a script type by name, at compile time: ProxyOf<"Vehicle">.
#define FP_PROXY(scriptName) ::fp::ProxyClass<::fp::ProxyIndex(scriptName)>

}  // namespace fp
