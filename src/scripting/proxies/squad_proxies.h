#pragma once
// The order script type's proxy class: orders are shared records (the order manager's tables and
// the squads that hold one share it), one proxy per order through the cache; a script keeps an
// order alive by holding it.
#include <any>
#include <memory>
#include <string>

#include "ai/order.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

class OrderProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("Order")];
  explicit OrderProxy(OrderPtr o) : _value(std::move(o)) {}
  static std::shared_ptr<OrderProxy> New(const OrderPtr& o);
  std::any GetValue() const override { return _value; }
  Order& order() const { return *_value; }
  const OrderPtr& shared() const { return _value; }
  std::string ToString() const { return _value ? _value->ToString() : std::string("null"); }

 private:
  OrderPtr _value;
};

template <>
struct ProxyClassOf<ProxyIndex("Order")> {
  using type = OrderProxy;
};

}  // namespace fp
