#pragma once
// A small toolkit for level geometry made in code: triangles with planar texture coordinates are
// collected into sub-meshes (no vertex is shared between triangles) and baked into a render mesh.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {
class Mesh;
}

namespace fp::ProceduralCity {

class ProceduralMesh {
 public:
  struct TriangleVertIndices {
    int a = 0, b = 0, c = 0;
  };
  struct ManagedTriangleQueryResult {
    int submesh = 0;
    // Where the triangle's first index sits in its sub-mesh's list.
    int triangleBaseIndex = 0;
  };
  using DelMatchTriangle = std::function<bool(const TriangleVertIndices&)>;

  explicit ProceduralMesh(int submeshCount);

  void Clear();
  // Texture coordinates become a point's distances from origin along the (normalised) u and v
  // axes, divided by scale.
  void SetUVSpace(const Vector3& origin, const Vector3& uAxis, const Vector3& vAxis, const Vector2& scale);
  void SetUVSpace(const Matrix4x4& m) { uvSpace = m; }
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int submesh);
  // Triangles (a, b, c) and (c, d, a).
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int submesh);
  // The triangles the predicate accepts, sub-mesh by sub-mesh; also kept as lastQueryResults.
  std::vector<ManagedTriangleQueryResult> QueryTriangles(const DelMatchTriangle& match);
  // Removes a triangle's three indices (its vertices stay); the stored query results after it in
  // the same sub-mesh move down by 3 so that they stay valid.
  void CullTriangle(int triangleBaseIndex, int submesh);
  TriangleVertIndices GetTriangleVertIndices(const ManagedTriangleQueryResult& r) const;
  TriangleVertIndices GetTriangleVertIndices(int triangleBaseIndex, int submesh) const;
  // A new mesh named "ProceduralMesh" with the vertices, texture channel 0 and one index list per
  // sub-mesh; with recalculate, normals, bounds and tangents too.
  std::shared_ptr<Mesh> BakeMesh(bool recalculate) const;
  int submeshCount() const { return submeshCount_; }

  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<std::vector<int>> submeshTriangles;
  Matrix4x4 uvSpace = Matrix4x4::identity();
  std::vector<ManagedTriangleQueryResult> lastQueryResults;

 private:
  int submeshCount_ = 1;
};

}  // namespace fp::ProceduralCity
