#include "world/water/splash_move.h"

#include <algorithm>
#include <cmath>

#include "engine/imgui/debug_gui.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "world/water_level.h"

namespace fp {

// ---- SplashMove

void SplashMove::Update() { transform()->SetLocalPosition(transform()->localPosition() + localVelocity * Time::deltaTime()); }

}  // namespace fp
