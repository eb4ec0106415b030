#pragma once
// The value script types' proxy classes: each holds its own copy of one value; every member
// that yields such a value makes a new proxy.
#include <any>
#include <string>

#include "engine/math/vector3.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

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

template <>
struct ProxyClassOf<ProxyIndex("Vector3")> {
  using type = Vector3Proxy;
};

}  // namespace fp
