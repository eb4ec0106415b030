/*
 * Builds one mesh for all roads and shows it on the object's own mesh filter and renderer. Lay
 * turns each segment into a flat band of three strips, a verge on either side of the roadway, and
 * collects them in shared arrays. Segments share no vertices, so each one adds 8 vertices and 6
 * triangles.
 */
#include "world/paver.h"

#include "core/extensions.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace fp {

void Paver::Awake() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) return;
  // Road positions are in world space, while the mesh is drawn through this object's transform,
  // hence the inverse matrix.
  filter->SetSharedMesh(Lay(roads, transform()->worldToLocalMatrix()));
  if (Renderer* r = GetComponent<Renderer>()) r->SetSharedMaterial(Material::Lit(color));
}

std::shared_ptr<Mesh> Paver::Lay(const std::vector<PaverRoad>& roads, const Matrix4x4& toLocal) {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  for (const PaverRoad& road : roads) {
    const float half = road.width * 0.5f;
    // Across the road from its left verge to its right one: offset and red.
    const float across[4] = {-half - VERGE, -half, half, half + VERGE};
    const float red[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (const PaverRoad::Segment& s : road.segments) {
      const Vector3 along = Extensions::ToGround(s.forwardPosition - s.position);
      // A segment with almost no length has no usable direction to derive its right side from.
      if (along.sqrMagnitude() < 1e-8f) continue;
      const Vector3 right = Vector3::Cross(Vector3::up(), along.normalized());
      const int first = static_cast<int>(vertices.size());
      for (int k = 0; k < 4; ++k) {
        for (const Vector3& end : {s.position, s.forwardPosition}) {
          vertices.push_back(toLocal.MultiplyPoint3x4(end + right * across[k]));
          colors.emplace_back(red[k], red[k], red[k], 1.0f);
          // u is the sideways offset and v the distance along the segment, both in world units, so
          // the texture is not stretched on long segments.
          uvs.emplace_back(across[k], end == s.position ? 0.0f : along.magnitude());
        }
      }
      // Vertex 2k is column k at the segment's start, 2k + 1 at its end; the strips face up.
      for (int k = 0; k < 3; ++k) {
        // For the first strip a, b, c, d are 0, 1, 3, 2, giving triangles 0-1-3 and 0-3-2.
        // Changing the order would flip the faces and the recalculated normals.
        const int a = first + 2 * k, b = a + 1, c = a + 3, d = a + 2;
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
      }
    }
  }
  auto mesh = Mesh::Create("Roads");
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(colors));
  mesh->SetUV(std::move(uvs));
  mesh->SetTriangles(triangles, 0);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace fp
