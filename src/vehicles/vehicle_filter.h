#pragma once
// Which kinds of vehicle may serve a purpose: the vehicles squads may take from a base, or that can
// make an order's trip. Six switches, all on in a new filter.
#include <string>

#include "engine/object/reflect.h"

namespace fp {

class Vehicle;

struct VehicleFilter {
  bool landcraft = true;
  bool amphibious = true;
  bool watercraft = true;
  bool air = true;
  bool airFastmover = true;
  bool allowOnlyFromFrontlineSpawnUsage = true;

  // One shared filter that lets every vehicle pass.
  static const VehicleFilter any;

  // No vehicle passes. A front-line-only vehicle needs allowOnlyFromFrontlineSpawnUsage; an
  // amphibious one is judged by `amphibious` alone, another watercraft by `watercraft`, the rest
  // by their target type (fast air, air, anything else land).
  bool VehiclePassesFilter(const Vehicle* vehicle) const;
  VehicleFilter Clone() const { return *this; }
  std::string ToString() const;

  template <class V>
  void Reflect(V& v) {
    v("landcraft", landcraft);
    v("amphibious", amphibious);
    v("watercraft", watercraft);
    v("air", air);
    v("airFastmover", airFastmover);
    v("allowOnlyFromFrontlineSpawnUsage", allowOnlyFromFrontlineSpawnUsage);
  }
};

}  // namespace fp
