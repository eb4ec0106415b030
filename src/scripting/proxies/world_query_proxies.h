#pragma once
// The navigation node script type's proxy class: one node of the navigation graphs with its
// position copied when the value was made. Each query makes new values, so two values of one node
// are different script values.
#include <any>
#include <memory>
#include <string>

#include "engine/math/vector3.h"
#include "engine/nav/nav_graph.h"
#include "scripting/proxies/proxy_family.h"

namespace fp {

struct WPathfindingNode {
  NavNodeRef node;
  Vector3 position;
};

class WPathfindingNodeProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("PathfindingNode")];
  explicit WPathfindingNodeProxy(WPathfindingNode n) : _value(n) {}
  std::any GetValue() const override { return _value; }
  const WPathfindingNode& node() const { return _value; }
  std::string ToString() const { return std::string(INFO.scriptName); }

 private:
  WPathfindingNode _value;
};

template <>
struct ProxyClassOf<ProxyIndex("PathfindingNode")> {
  using type = WPathfindingNodeProxy;
};

}  // namespace fp
