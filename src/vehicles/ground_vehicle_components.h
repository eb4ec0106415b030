#pragma once
// Registers the ground vehicles (drive models, wheels), the seat weapons and turrets and the
// small vehicle components by name with their reflected fields.

namespace fp {

void RegisterGroundVehicleComponents();

}  // namespace fp
