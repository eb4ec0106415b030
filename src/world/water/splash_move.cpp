/*
 * Adds localVelocity times the frame time to the local position, so the speed does not depend on
 * the frame rate.
 */
#include "world/water/splash_move.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

void SplashMove::Update() { transform()->SetLocalPosition(transform()->localPosition() + localVelocity * Time::deltaTime()); }

}  // namespace fp
