#pragma once
// A seat of a vehicle (seat 0 is the driver's). This holds what the soldiers rely on so far: an
// actor may hold one.
#include "engine/object/component.h"

namespace fp {

class Seat : public MonoBehaviour {};

}  // namespace fp
