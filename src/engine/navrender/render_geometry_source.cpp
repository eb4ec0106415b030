/*
 * Gathers triangles from render meshes, one output entry per renderer, with the transform baked
 * into the vertices. Collect runs the cheap tests on state, layer and bounds first and calls
 * Triangulate only for renderers that pass. Entries are appended, so what other sources put in the
 * list stays.
 */
#include "engine/navrender/render_geometry_source.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/find_objects.h"

namespace fp {
namespace {

const Mesh* MeshOf(const MeshRenderer& r) {
  if (const MeshFilter* f = r.gameObject()->GetComponent<MeshFilter>()) return f->sharedMesh().get();
  return nullptr;
}

}  // namespace

bool RenderGeometrySource::Triangulate(const MeshRenderer& renderer, NavInputMesh& out) {
  const Mesh* mesh = MeshOf(renderer);
  if (!mesh || mesh->vertices().empty()) return false;
  const Transform* t = renderer.transform();
  out.vertices.clear();
  out.triangles.clear();
  out.vertices.reserve(mesh->vertices().size());
  // All vertices are copied in order, used or not, so the indices of each submesh stay valid
  // without remapping.
  for (const Vector3& v : mesh->vertices()) out.vertices.push_back(t->TransformPoint(v));
  const int count = static_cast<int>(out.vertices.size());
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    if (mesh->GetTopology(s) != MeshTopology::Triangles) continue;
    const std::vector<int>& idx = mesh->GetIndices(s);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      // One index out of range drops its own triangle only; the rest of the submesh is kept.
      if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 || idx[i + 2] >= count)
        continue;
      out.triangles.insert(out.triangles.end(), {idx[i], idx[i + 1], idx[i + 2]});
    }
  }
  out.layer = renderer.gameObject()->layer();
  out.collider = false;
  return !out.triangles.empty();
}

void RenderGeometrySource::Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
                                   std::vector<NavInputMesh>& out) const {
  if (kind != NavRasterize::Meshes) return;
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || !r->gameObject()) continue;
    // Masking with 31 keeps the shift within the int: layer 33 would test bit 1.
    if ((layerMask & (1 << (r->gameObject()->layer() & 31))) == 0) continue;
    if (!r->bounds().Intersects(worldBounds)) continue;
    NavInputMesh m;
    if (Triangulate(*r, m)) out.push_back(std::move(m));
  }
}

}  // namespace fp
