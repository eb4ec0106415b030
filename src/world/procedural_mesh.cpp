/*
 * Collects triangles as index lists, one per sub-mesh, over one common vertex array, and turns
 * them into a render mesh. Each corner gets its texture coordinates from the UV space in force
 * when it is added, so SetUVSpace has to come before the triangles it is meant for. Queries hand
 * out positions in the index lists, and culling shifts those positions. Baking leaves the
 * collected data unchanged, so more can be added and baked again.
 */
#include "world/procedural_mesh.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"

namespace fp::ProceduralCity {

// A count below 1 becomes 1. Clear sizes the index lists from submeshCount_, so the count must be
// set first.
ProceduralMesh::ProceduralMesh(int submeshCount) : submeshCount_(std::max(1, submeshCount)) { Clear(); }

void ProceduralMesh::Clear() {
  vertices.clear();
  uvs.clear();
  submeshTriangles.assign(submeshCount_, {});
}

void ProceduralMesh::SetUVSpace(const Vector3& origin, const Vector3& uAxis, const Vector3& vAxis, const Vector2& scale) {
  // The rotation turns local z to the plane's normal and local y to vAxis, which leaves local x
  // along uAxis when the two are perpendicular. The inverse then maps world to texture space: with
  // origin x 2, uAxis along x and scale 4, a point at x 10 gets u = (10 - 2) / 4 = 2.
  const Quaternion r = Quaternion::LookRotation(Vector3::Cross(uAxis, vAxis), vAxis);
  uvSpace = Matrix4x4::TRS(origin, r, Vector3(scale.x, scale.y, 1.0f)).inverse();
}

void ProceduralMesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int submesh) {
  const int n = static_cast<int>(vertices.size());
  // at() throws on a bad sub-mesh before any list has changed.
  std::vector<int>& list = submeshTriangles.at(submesh);
  list.push_back(n);
  list.push_back(n + 1);
  list.push_back(n + 2);
  for (const Vector3& p : {a, b, c}) {
    vertices.push_back(p);
    const Vector3 uv = uvSpace.MultiplyPoint3x4(p);
    uvs.emplace_back(uv.x, uv.y);
  }
}

void ProceduralMesh::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int submesh) {
  AddTriangle(a, b, c, submesh);
  AddTriangle(c, d, a, submesh);
}

std::vector<ProceduralMesh::ManagedTriangleQueryResult> ProceduralMesh::QueryTriangles(const DelMatchTriangle& match) {
  std::vector<ManagedTriangleQueryResult> out;
  for (int s = 0; s < submeshCount_; ++s) {
    const std::vector<int>& list = submeshTriangles[s];
    // An empty predicate accepts every triangle.
    for (int i = 0; i + 2 < static_cast<int>(list.size()); i += 3)
      if (!match || match(TriangleVertIndices{list[i], list[i + 1], list[i + 2]})) out.push_back({s, i});
  }
  lastQueryResults = out;
  return out;
}

void ProceduralMesh::CullTriangle(int triangleBaseIndex, int submesh) {
  std::vector<int>& list = submeshTriangles.at(submesh);
  if (triangleBaseIndex < 0 || triangleBaseIndex + 3 > static_cast<int>(list.size())) return;
  // With stored results at 0, 3 and 6, culling 3 turns the 6 into 3. The vector returned by
  // QueryTriangles is a separate copy and is not adjusted.
  for (ManagedTriangleQueryResult& r : lastQueryResults)
    if (r.submesh == submesh && r.triangleBaseIndex > triangleBaseIndex) r.triangleBaseIndex -= 3;
  list.erase(list.begin() + triangleBaseIndex, list.begin() + triangleBaseIndex + 3);
}

ProceduralMesh::TriangleVertIndices ProceduralMesh::GetTriangleVertIndices(const ManagedTriangleQueryResult& r) const {
  return GetTriangleVertIndices(r.triangleBaseIndex, r.submesh);
}

ProceduralMesh::TriangleVertIndices ProceduralMesh::GetTriangleVertIndices(int triangleBaseIndex, int submesh) const {
  const std::vector<int>& list = submeshTriangles.at(submesh);
  return {list.at(triangleBaseIndex), list.at(triangleBaseIndex + 1), list.at(triangleBaseIndex + 2)};
}

std::shared_ptr<Mesh> ProceduralMesh::BakeMesh(bool recalculate) const {
  std::shared_ptr<Mesh> mesh = Mesh::Create("ProceduralMesh");
  mesh->SetVertices(vertices);
  mesh->SetUV(uvs);
  mesh->SetSubMeshCount(submeshCount_);
  for (int s = 0; s < submeshCount_; ++s) mesh->SetTriangles(submeshTriangles[s], s, false);
  if (recalculate) {
    // Tangents come last because they are built from the normals.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->RecalculateTangents();
  }
  return mesh;
}

}  // namespace fp::ProceduralCity
