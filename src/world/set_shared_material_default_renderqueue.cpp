/*
 * Puts a material's render queue back to its shader's default, which -1 stands for, whenever the
 * component is enabled.
 */
#include "world/set_shared_material_default_renderqueue.h"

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

void SetSharedMaterialDefaultRenderqueue::OnEnable() {
  // This edits the shared material itself, so other renderers that use it change too.
  if (Renderer* r = GetComponent<Renderer>())
    if (auto m = r->sharedMaterial()) m->SetRenderQueue(-1);
  Log::Info("Reset render queue");
}

}  // namespace fp
