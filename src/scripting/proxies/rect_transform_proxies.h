#pragma once
// The "RectTransform" script type's proxy class: a reference proxy over a UI element's rectangle
// transform.
#include "engine/ui/rect_transform.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

using RectTransformProxy = ComponentProxy<RectTransform, ProxyIndex("RectTransform")>;

template <>
struct ProxyClassOf<ProxyIndex("RectTransform")> {
  using type = RectTransformProxy;
};

}  // namespace fp
