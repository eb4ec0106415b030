#pragma once
// The arcade car: a vehicle driven by a simple force model up to its top speed. Squads read its
// top speed to pace their members and the cars travelling with them.
#include "vehicles/vehicle.h"

namespace fp {

class ArcadeCar : public Vehicle {
 public:
  float topSpeed = 15.0f;
};

}  // namespace fp
