#pragma once
// The proxy classes of the math, random, time, input, screen and colour globals: the static ones
// are their family templates; the two moving-average types are reference proxies over filters
// a script made (each constructor call gives a new one, held by its script values).
#include <any>
#include <memory>
#include <string>

#include "core/mean_filter.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

template <class F, int I>
class FilterProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  explicit FilterProxy(int windowSize) : _value(std::make_shared<F>(windowSize)) {}
  std::any GetValue() const override { return _value.get(); }
  F& filter() const { return *_value; }
  std::string ToString() const { return std::string(INFO.targetKind); }

 private:
  std::shared_ptr<F> _value;
};

using MeanFilterProxy = FilterProxy<MeanFilter, ProxyIndex("MeanFilter")>;
using MeanFilterVector3Proxy = FilterProxy<MeanFilterVector3, ProxyIndex("MeanFilterVector3")>;

template <>
struct ProxyClassOf<ProxyIndex("MeanFilter")> {
  using type = MeanFilterProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("MeanFilterVector3")> {
  using type = MeanFilterVector3Proxy;
};

}  // namespace fp
