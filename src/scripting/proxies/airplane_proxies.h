#pragma once
// The "Airplane" script type's proxy class: a reference proxy over the game's fixed-wing vehicle.
// Kept apart from the other vehicle kinds so that only the files that need the fixed-wing class
// see its header.
#include "scripting/proxies/scene_object_proxies.h"
#include "vehicles/plane.h"

namespace fp {

using AirplaneProxy = ComponentProxy<Plane, ProxyIndex("Airplane")>;

template <>
struct ProxyClassOf<ProxyIndex("Airplane")> {
  using type = AirplaneProxy;
};

}  // namespace fp
