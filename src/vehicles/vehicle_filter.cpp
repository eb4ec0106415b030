/*
 * Judges a vehicle against a set of flags: after the frontline test, the first matching trait
 * picks the one flag that decides.
 */
#include "vehicles/vehicle_filter.h"

#include "vehicles/vehicle.h"

namespace fp {

const VehicleFilter VehicleFilter::any{};

bool VehicleFilter::VehiclePassesFilter(const Vehicle* v) const {
  if (!v) return true;
  if (v->aiUseStrategy == Vehicle::AiUseStrategy::OnlyFromFrontlineSpawn && !allowOnlyFromFrontlineSpawnUsage) return false;
  // The order matters: a vehicle that is both amphibious and a watercraft is judged by the
  // amphibious flag alone, even when watercraft is false.
  if (v->IsAmphibious()) return amphibious;
  if (v->IsWatercraft()) return watercraft;
  switch (v->targetType) {
    case ActorTargetType::AirFastMover: return airFastmover;
    case ActorTargetType::Air: return air;
    default: return landcraft;
  }
}

std::string VehicleFilter::ToString() const {
  auto b = [](bool x) { return x ? std::string("True") : std::string("False"); };
  return "landcraft=" + b(landcraft) + ", ambphibious=" + b(amphibious) + ", watercraft=" + b(watercraft) +
         ", air=" + b(air) + ", airFastmover=" + b(airFastmover) +
         ", allowOnlyFrontline=" + b(allowOnlyFromFrontlineSpawnUsage);
}

}  // namespace fp
