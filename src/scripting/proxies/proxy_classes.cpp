/*
 * Formats a vector as text and gives the Transform and GameObject proxies their checked way to the
 * target.
 */
#include "scripting/proxies/proxy_classes.h"

#include <cstdio>

namespace fp {

std::string Vector3Proxy::ToString() const {
  // Longer text is cut at 95 characters; (1, 2.5, -3) reads "(1.0, 2.5, -3.0)".
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(_value.x), static_cast<double>(_value.y),
                static_cast<double>(_value.z));
  return text;
}

// Checks on each call, since the target can be destroyed between two.
Transform& TransformProxy::target() const {
  Transform* t = _value.get();
  if (proxy_detail::IsGone(t)) throw ProxyTargetDestroyed("Transform");
  return *t;
}

GameObject& GameObjectProxy::target() const {
  GameObject* g = _value.get();
  if (proxy_detail::IsGone(g)) throw ProxyTargetDestroyed("GameObject");
  return *g;
}

}  // namespace fp
