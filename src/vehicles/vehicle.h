#pragma once
// A vehicle. This holds what the game core relies on so far: vehicles placed in a level are
// found and removed at match start.
#include "engine/object/component.h"

namespace fp {

class Vehicle : public MonoBehaviour {};

}  // namespace fp
