/*
 * Builds the walls of a footprint as a mesh of quads, removes the triangles that lie in holes and
 * hands the baked result to the object's components. Generate first cuts each wall into cells
 * along the edges of the holes, because the later pass can only drop whole triangles.
 * ReversedWinding decides once for all walls which way the quads face, and ApplyMesh comes last.
 */
#include "world/building.h"

#include <algorithm>
#include <cmath>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"

namespace fp::ProceduralCity {

void ProceduralObject::Generate() { Log::Info("Generate " + gameObject()->name()); }

void ProceduralObject::ApplyMesh(const std::shared_ptr<Mesh>& mesh, const std::vector<std::shared_ptr<Material>>& materials) {
  if (MeshFilter* f = GetComponent<MeshFilter>()) f->SetSharedMesh(mesh);
  // The collider takes a single triangle list, so the lists of all submeshes are joined for it.
  if (MeshCollider* c = GetComponent<MeshCollider>(); c && mesh) {
    std::vector<int> tris;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      const std::vector<int>& list = mesh->GetIndices(s);
      tris.insert(tris.end(), list.begin(), list.end());
    }
    c->SetMesh(mesh->vertices(), tris);
  }
  if (Renderer* r = GetComponent<Renderer>()) r->SetSharedMaterials(materials);
}

bool Building::Hole::Contains(const Vector3& p) const {
  const Vector3 q = Matrix4x4::TRS(center, Quaternion::Euler(rotation), scale).inverse().MultiplyPoint3x4(p);
  return std::abs(q.x) < 0.5f && std::abs(q.y) < 0.5f && std::abs(q.z) < 0.5f;
}

// Sums the cross products of each edge with its offset from the mean point; the sign tells the
// direction of travel. The unit square (0,0), (1,0), (1,1), (0,1) gives -0.5 per edge, -2 in all,
// so true; the opposite order gives +2 and false.
bool Building::ReversedWinding(const std::vector<Vector2>& footprint) {
  const size_t n = footprint.size();
  if (n == 0) return false;
  Vector3 c;
  for (const Vector2& p : footprint) c += Vector3(p.x, 0.0f, p.y);
  c = c / static_cast<float>(n);
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 a(footprint[i].x, 0.0f, footprint[i].y);
    const Vector3 b(footprint[(i + 1) % n].x, 0.0f, footprint[(i + 1) % n].y);
    sum += Vector3::Cross(a - c, b - a).y;
  }
  return sum < 0.0f;
}

void Building::Start() {
  if (generateOnStart) Generate();
}

void Building::Generate() {
  ProceduralObject::Generate();
  auto mesh = std::make_shared<ProceduralMesh>(1);
  const size_t n = vertices.size();
  const bool flip = ReversedWinding(vertices);
  const float H = floorHeight * static_cast<float>(floors);
  for (size_t i = 0; i < n; ++i) {
    // The last point joins the first, so the footprint must not need a closing point.
    const Vector2 p = vertices[i], q = vertices[(i + 1) % n];
    mesh->SetUVSpace(Vector3(p.x, 0.0f, p.y), Vector3(p.x - q.x, 0.0f, p.y - q.y), Vector3::up(), Vector2(1.0f, 1.0f));
    const Vector3 P0(p.x, 0.0f, p.y), Q0(q.x, 0.0f, q.y);
    const Vector3 along = Q0 - P0;
    const float length = along.magnitude();
    // Two equal neighbouring points make a wall of no length, which would divide by zero below.
    if (length <= 0.0f) continue;
    const Vector3 dir = along / length;
    // Which side this points to depends on the winding; the test below only asks whether a hole
    // reaches the wall's plane, so either serves.
    const Vector3 outward = Vector3::Cross(Vector3::up(), dir);
    // The wall is cut along its length and height at every edge of a hole crossing it, so that
    // each opening is a set of whole cells the hole pass removes.
    std::vector<float> us{0.0f, length}, vs{0.0f, H};
    for (const Hole& h : holes) {
      const Matrix4x4 m = Matrix4x4::TRS(h.center, Quaternion::Euler(h.rotation), h.scale);
      float umin = 1e30f, umax = -1e30f, vmin = 1e30f, vmax = -1e30f, smin = 1e30f, smax = -1e30f;
      for (int k = 0; k < 8; ++k) {
        const Vector3 corner = m.MultiplyPoint3x4(Vector3((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f));
        const Vector3 rel = corner - P0;
        const float u = Vector3::Dot(rel, dir), s = Vector3::Dot(rel, outward);
        umin = std::min(umin, u), umax = std::max(umax, u);
        vmin = std::min(vmin, corner.y), vmax = std::max(vmax, corner.y);
        smin = std::min(smin, s), smax = std::max(smax, s);
      }
      // Holes that miss this wall add no cuts. For the others, a 10 long, 7.5 high wall with a
      // hole from 2.5 to 3.5 along it and 1 to 2 up gets us {0, 2.5, 3.5, 10} and vs {0, 1, 2,
      // 7.5}: nine cells, of which the middle one is the opening.
      if (smin > 0.0f || smax < 0.0f || umax <= 0.0f || umin >= length || vmax <= 0.0f || vmin >= H) continue;
      for (float u : {umin, umax})
        if (u > 0.0f && u < length) us.push_back(u);
      for (float v : {vmin, vmax})
        if (v > 0.0f && v < H) vs.push_back(v);
    }
    std::sort(us.begin(), us.end());
    // Holes that share an edge add the same cut twice, which would make cells of no width. Only
    // neighbours are compared, hence the sort first.
    us.erase(std::unique(us.begin(), us.end()), us.end());
    std::sort(vs.begin(), vs.end());
    vs.erase(std::unique(vs.begin(), vs.end()), vs.end());
    for (size_t a = 0; a + 1 < us.size(); ++a)
      for (size_t b = 0; b + 1 < vs.size(); ++b) {
        const Vector3 u0 = P0 + dir * us[a], u1 = P0 + dir * us[a + 1];
        const Vector3 lo(0.0f, vs[b], 0.0f), hi(0.0f, vs[b + 1], 0.0f);
        if (flip)
          mesh->AddQuad(u1 + lo, u0 + lo, u0 + hi, u1 + hi, 0);
        else
          mesh->AddQuad(u0 + lo, u1 + lo, u1 + hi, u0 + hi, 0);
      }
  }
  // Holes: every wall triangle whose centre lies inside a hole is cut away.
  for (size_t k = 0; k < holes.size(); ++k) {
    const Hole& h = holes[k];
    const ProceduralMesh& m = *mesh;
    auto results = mesh->QueryTriangles([&](const ProceduralMesh::TriangleVertIndices& t) {
      // The centre is tested because the corners of an opening's cell lie on the hole's boundary,
      // which Contains does not count as inside.
      return h.Contains((m.vertices[t.a] + m.vertices[t.b] + m.vertices[t.c]) / 3.0f);
    });
    Log::Info("Hole " + std::to_string(k) + " matches " + std::to_string(results.size()) + " triangles");
    for (size_t r = 0; r < mesh->lastQueryResults.size(); ++r) {
      const ProceduralMesh::ManagedTriangleQueryResult at = mesh->lastQueryResults[r];
      mesh->CullTriangle(at.triangleBaseIndex, at.submesh);
    }
  }
  std::shared_ptr<Material> material = wallMaterial ? wallMaterial : Material::Lit(wallColor);
  ApplyMesh(mesh->BakeMesh(true), {material});
  // The pointer is moved away here, so baking has to come before it.
  lastMesh = std::move(mesh);
}

}  // namespace fp::ProceduralCity
