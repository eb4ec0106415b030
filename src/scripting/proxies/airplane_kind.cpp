// The one place the proxies name the fixed-wing vehicle class (see vehicle_proxies.h).
#include "vehicles/plane.h"
#include "vehicles/vehicle.h"

namespace fp {

bool IsAirplane(const Vehicle* vehicle);
bool IsAirplane(const Vehicle* vehicle) { return dynamic_cast<const Plane*>(vehicle) != nullptr; }

}  // namespace fp
