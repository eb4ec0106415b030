/*
 * Start unshares the filter's mesh so that each triangle owns its three vertices, and Update then
 * rewrites every vertex height from the game clock and uploads the result. The vertices array is
 * the working copy both use. Without a source mesh _mesh stays null and Update skips the waves.
 */
#include "world/water/poly_water.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"

namespace fp {

void PolyWater::Start() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return;
  const Mesh& source = *filter->sharedMesh();
  const std::vector<Vector3>& old = source.vertices();
  const std::vector<int> tris = source.triangles();
  _mesh = Mesh::Create(source.name());
  std::vector<Vector3> flat;
  std::vector<int> indices;
  flat.reserve(tris.size());
  // Neighbouring triangles end up sharing no vertex, so the recalculated normals stay flat per
  // face: a quad of 4 vertices and 6 indices becomes 6 vertices indexed 0 to 5.
  for (size_t i = 0; i < tris.size(); ++i) {
    flat.push_back(old[tris[i]]);
    indices.push_back(static_cast<int>(i));
  }
  _mesh->SetVertices(flat);
  _mesh->SetTriangles(indices, 0);
  _mesh->RecalculateBounds();
  _mesh->RecalculateNormals();
  vertices = flat;
  filter->SetSharedMesh(_mesh);
}

void PolyWater::Update() {
  if (_mesh) {
    const float t = Time::time();
    for (Vector3& v : vertices) {
      // Distance within the current ring: 1.0 from the centre with a pattern of 0.62 leaves 0.38,
      // about 0.61 of a full sine turn. Only y is written, so x and z stay fixed and no error
      // builds up between frames.
      const float r = std::fmod(Vector3::Distance(Vector3(v.x, 0.0f, v.z), waveCentre), WavePattern);
      v.y = WaveHeight * std::sin(r / WavePattern * 2.0f * Mathf::PI + WaveSpeed * t * 2.0f * Mathf::PI);
    }
    _mesh->SetVertices(vertices);
    _mesh->RecalculateNormals();
    _mesh->MarkDynamic();
    if (MeshFilter* filter = GetComponent<MeshFilter>()) filter->SetSharedMesh(_mesh);
  }
  // The renderer offers no depth textures, so the edge blend cannot run.
  EdgeBlend = false;
  edgeBlendKeyword = EdgeBlend;
}

}  // namespace fp
