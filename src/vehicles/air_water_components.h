#pragma once
// Registers the aircraft, watercraft, walker and instrument component types by name.
namespace fp {

void RegisterAirAndWaterVehicleComponents();

}  // namespace fp
