/*
 * Copies each vertex's red into its alpha once, at creation.
 */
#include "world/vertex_red_to_alpha.h"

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

void VertexRedToAlpha::Awake() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return;
  // A local list, so the edits reach the mesh through SetColors. A mesh without colours gives an
  // empty list and the loop does nothing.
  std::vector<Color> colors = mesh->colors();
  for (Color& c : colors) c.a = c.r;
  mesh->SetColors(std::move(colors));
}

}  // namespace fp
