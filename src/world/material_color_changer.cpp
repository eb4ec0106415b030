/*
 * Applies a configured colour to a material each time the component is enabled.
 */
#include "world/material_color_changer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/extensions.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

void MaterialColorChanger::OnEnable() {
  // A material that is already set takes precedence; otherwise the renderer's is fetched once and
  // kept for later enables. With neither, nothing is coloured.
  if (!material)
    if (Renderer* r = GetComponent<Renderer>()) material = r->material();
  if (material) material->SetColor(color);
}

}  // namespace fp
