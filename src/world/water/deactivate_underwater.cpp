/*
 * Switches its object on or off once, by whether it starts in water.
 */
#include "world/water/deactivate_underwater.h"

#include <algorithm>
#include <cmath>

#include "world/water_level.h"

namespace fp {

void DeactivateUnderwater::Start() {
  gameObject()->SetActive(WaterLevel::IsInWater(transform()->position()) != invert);
}

}  // namespace fp
