/*
 * Fills the component registry with the two vehicle classes, each under its own class name.
 */
#include "vehicles/vehicle_components.h"

#include "engine/object/component_registry.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

void RegisterVehicleComponents() {
  ComponentRegistry::Register<Vehicle>("Vehicle");
  ComponentRegistry::Register<Seat>("Seat");
}

}  // namespace fp
