#pragma once
// A helicopter landing point of a spawn point; its position is what queries read.
#include "engine/object/component.h"

namespace fp {

class LandingZone : public MonoBehaviour {};

}  // namespace fp
