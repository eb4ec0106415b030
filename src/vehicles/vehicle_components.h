#pragma once
// Registers the vehicle and its seats by name with their reflected fields.

namespace fp {

void RegisterVehicleComponents();

}  // namespace fp
