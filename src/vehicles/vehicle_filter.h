#pragma once
// Which kinds of vehicle may serve an order, a spawn point or a game mode.
#include <string>

namespace fp {

class Vehicle;

class VehicleFilter {
 public:
  // No vehicle passes; else a frontline-only vehicle needs allowOnlyFromFrontlineSpawnUsage, an
  // amphibious one passes by `amphibious`, other watercraft by `watercraft`, the rest by their
  // target type (fast air, air, anything else on land).
  bool VehiclePassesFilter(const Vehicle* vehicle) const;
  VehicleFilter Clone() const { return *this; }
  std::string ToString() const;

  bool landcraft = true;
  bool amphibious = true;
  bool watercraft = true;
  bool air = true;
  bool airFastmover = true;
  bool allowOnlyFromFrontlineSpawnUsage = true;

  // One shared filter that passes every kind.
  static const VehicleFilter any;
};

}  // namespace fp
