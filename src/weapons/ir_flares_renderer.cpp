/*
 * Sets the flare drawing flag on the current instance, if one exists.
 */
#include "weapons/ir_flares_renderer.h"

namespace fp {

void IRFlaresRenderer::SetFlareRenderingEnabled(bool enabled) {
  if (IRFlaresRenderer* r = instance.get()) r->drawFlares = enabled;
}

}  // namespace fp
