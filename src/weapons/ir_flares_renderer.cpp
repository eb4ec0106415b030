#include "weapons/ir_flares_renderer.h"

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"

namespace fp {

// ---- IRFlaresRenderer -----------------------------------------------------------------------------

void IRFlaresRenderer::SetFlareRenderingEnabled(bool enabled) {
  if (IRFlaresRenderer* r = instance.get()) r->drawFlares = enabled;
}

}  // namespace fp
