#include "world/sine_hover.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "vehicles/vehicle.h"

namespace fp {

// ---- SineHover

void SineHover::Update() { transform()->SetLocalPosition(Vector3(0.0f, std::sin(Time::time() * frequency) * amplitude, 0.0f)); }

}  // namespace fp
