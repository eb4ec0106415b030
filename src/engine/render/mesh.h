#pragma once
// Mesh data kept on the CPU: vertices, normals, UVs, colours, tangents, bone weights and bind
// poses, and one index list per submesh (triangles or lines). 16-bit indices allow up to 65,535
// vertices; a mesh with more needs IndexFormat::UInt32.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/object/object.h"

namespace fp {

enum class IndexFormat { UInt16, UInt32 };
enum class MeshTopology { Triangles, Lines, LineStrip, Points };
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 1.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

class Mesh : public Object {
 public:
  Mesh() : Object("Mesh") {}
  Mesh(const Mesh& other) = default;
  ~Mesh() override;
  void ReleaseResources() override;
  static std::shared_ptr<Mesh> Create(std::string name = "Mesh");
  // The shared primitive meshes (one per type; copy before editing). Sizes: unit cube, sphere of
  // diameter 1, capsule 2 tall and 1 wide, cylinder 2 tall and 1 wide, a 10 x 10 plane facing
  // up, a 1 x 1 quad facing -Z.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

  void Clear(bool keepVertexLayout = true);
  IndexFormat indexFormat() const { return indexFormat_; }
  // Switching to 16-bit indices while holding more vertices than they address logs an error and
  // keeps the 32-bit format.
  bool SetIndexFormat(IndexFormat f);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setting vertices beyond the 16-bit limit logs an error and keeps the old data.
  bool SetVertices(std::vector<Vector3> v);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); Touch(); }
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); Touch(); }
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetColors(std::vector<Color> c) { colors_ = std::move(c); Touch(); }
  void SetColors32(const std::vector<Color32>& c);
  const std::vector<Color>& colors() const { return colors_; }
  void SetTangents(std::vector<Vector4> t) { tangents_ = std::move(t); Touch(); }
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void SetBoneWeights(std::vector<BoneWeight> w) { boneWeights_ = std::move(w); Touch(); }
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBindposes(std::vector<Matrix4x4> b) { bindposes_ = std::move(b); Touch(); }
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }

  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  void SetSubMeshCount(int n);
  // Triangles of submesh 0 (all submeshes for the getter).
  bool SetTriangles(const std::vector<int>& tris, int submesh = 0, bool calculateBounds = true);
  std::vector<int> triangles() const;
  const std::vector<int>& GetIndices(int submesh = 0) const;
  MeshTopology GetTopology(int submesh = 0) const;
  // Indices must be below vertexCount (and fit the index format); a bad list logs an error naming
  // the mesh and leaves the submesh unchanged.
  bool SetIndices(const std::vector<int>& indices, MeshTopology topology, int submesh = 0, bool calculateBounds = true);

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Smooth normals from the triangles (shared vertices average their faces).
  void RecalculateNormals();
  void RecalculateTangents();
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  bool isReadable() const { return true; }
  uint64_t version() const { return version_; }

 private:
  struct SubMesh {
    std::vector<int> indices;
    MeshTopology topology = MeshTopology::Triangles;
  };
  void Touch() { ++version_; }
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<Vector4> tangents_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<SubMesh> submeshes_{1};
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  Bounds bounds_;
  bool dynamic_ = false;
  uint64_t version_ = 1;
};

}  // namespace fp
