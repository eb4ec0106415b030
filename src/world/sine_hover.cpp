/*
 * Overwrites the local position each frame, so the bobbing is centred on the parent's origin;
 * frequency is in radians per second.
 */
#include "world/sine_hover.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

void SineHover::Update() { transform()->SetLocalPosition(Vector3(0.0f, std::sin(Time::time() * frequency) * amplitude, 0.0f)); }

}  // namespace fp
