/*
 * Keeps mesh data consistent as it is edited: lists are checked first and stored only if they
 * pass, so a rejected call leaves the mesh as it was. Vertices have to be set before indices,
 * since SetIndices checks against the current vertex count. Changes to vertex or index data raise
 * the version number through Touch, which lets a reader notice them. Normals are derived from the
 * triangles and tangents from the normals, so they are recalculated in that order.
 */
#include "engine/render/mesh.h"

#include "engine/render/render_backend.h"
#include "engine/runtime/log.h"

namespace fp {

// A limit on the number of vertices, not on the index value: exactly 65535 vertices pass, and the
// highest index is then 65534.
constexpr size_t MAX_UINT16_VERTICES = 65535;

Mesh::~Mesh() { detail::Backend().OnMeshDestroyed(this); }

// Makes the same call as the destructor, so the backend can be told about one mesh twice.
void Mesh::ReleaseResources() { detail::Backend().OnMeshDestroyed(this); }

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->SetName(std::move(name));
  return m;
}

// Submeshes keep their number and topology and lose only their indices. Bind poses and the index
// format also survive, so a mesh refilled after Clear needs no new format.
void Mesh::Clear(bool keepVertexLayout) {
  (void)keepVertexLayout;
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  tangents_.clear();
  boneWeights_.clear();
  for (auto& s : submeshes_) s.indices.clear();
  bounds_ = Bounds();
  Touch();
}

bool Mesh::SetIndexFormat(IndexFormat f) {
  if (f == IndexFormat::UInt16 && vertices_.size() > MAX_UINT16_VERTICES) {
    Log::Error("Mesh \"" + name() + "\": cannot use 16-bit indices with " + std::to_string(vertices_.size()) +
               " vertices (at most 65535); it keeps IndexFormat::UInt32");
    return false;
  }
  indexFormat_ = f;
  return true;
}

bool Mesh::SetVertices(std::vector<Vector3> v) {
  if (indexFormat_ == IndexFormat::UInt16 && v.size() > MAX_UINT16_VERTICES) {
    Log::Error("Mesh \"" + name() + "\": " + std::to_string(v.size()) +
               " vertices exceed the 65535 that 16-bit indices can address; set IndexFormat::UInt32");
    return false;
  }
  vertices_ = std::move(v);
  Touch();
  return true;
}

void Mesh::SetColors32(const std::vector<Color32>& c) {
  colors_.assign(c.begin(), c.end());
  Touch();
}

void Mesh::SetSubMeshCount(int n) {
  // At least one submesh remains, so 0 or a negative count gives 1. Added submeshes are empty
  // triangle lists.
  submeshes_.resize(static_cast<size_t>(n < 1 ? 1 : n));
  Touch();
}

bool Mesh::SetTriangles(const std::vector<int>& tris, int submesh, bool calculateBounds) {
  if (tris.size() % 3 != 0) {
    Log::Error("Mesh \"" + name() + "\": triangle list length " + std::to_string(tris.size()) + " is not a multiple of 3");
    return false;
  }
  return SetIndices(tris, MeshTopology::Triangles, submesh, calculateBounds);
}

bool Mesh::SetIndices(const std::vector<int>& idx, MeshTopology topology, int submesh, bool calculateBounds) {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Log::Error("Mesh \"" + name() + "\": submesh " + std::to_string(submesh) + " is out of range (" +
               std::to_string(subMeshCount()) + " submeshes)");
    return false;
  }
  // The whole list is checked before anything is written, so one bad index cannot leave a
  // half-replaced submesh.
  for (int i : idx) {
    if (i < 0 || i >= vertexCount()) {
      Log::Error("Mesh \"" + name() + "\": index " + std::to_string(i) + " is out of range (" +
                 std::to_string(vertexCount()) + " vertices)");
      return false;
    }
  }
  submeshes_[static_cast<size_t>(submesh)] = {idx, topology};
  // The bounds cover all vertices of the mesh, not just those this submesh uses.
  if (calculateBounds) RecalculateBounds();
  Touch();
  return true;
}

// Joins the triangle submeshes in order and skips the others, so an offset in the result doesn't
// tell which submesh it came from.
std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const auto& s : submeshes_)
    if (s.topology == MeshTopology::Triangles) all.insert(all.end(), s.indices.begin(), s.indices.end());
  return all;
}

const std::vector<int>& Mesh::GetIndices(int submesh) const {
  // A static empty list gives the returned reference something that outlives the call when the
  // submesh is out of range.
  static const std::vector<int> none;
  if (submesh < 0 || submesh >= subMeshCount()) return none;
  return submeshes_[static_cast<size_t>(submesh)].indices;
}

MeshTopology Mesh::GetTopology(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) return MeshTopology::Triangles;
  return submeshes_[static_cast<size_t>(submesh)].topology;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex, not from zero, keeps the origin out of the box: a single
  // vertex at (5, 5, 5) gives a box of size zero there.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const auto& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (const auto& s : submeshes_) {
    if (s.topology != MeshTopology::Triangles) continue;
    // Writing i + 2 < size, not i < size - 2, avoids unsigned wrap-around on an empty list. It
    // also skips an incomplete last triangle, which SetIndices does not reject.
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      auto a = static_cast<size_t>(s.indices[i]), b = static_cast<size_t>(s.indices[i + 1]),
           c = static_cast<size_t>(s.indices[i + 2]);
      // Clockwise winding seen from the front (left-handed): the normal is (b - a) x (c - a).
      Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product is left unnormalised: its length is twice the triangle's area, so larger
      // faces pull a shared vertex's normal more strongly.
      n[a] += f;
      n[b] += f;
      n[c] += f;
    }
  }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
  Touch();
}

// Uses the normals alone, not the UVs. Vertices without a normal keep the default tangent (1, 0,
// 0, 1).
void Mesh::RecalculateTangents() {
  tangents_.assign(vertices_.size(), Vector4(1, 0, 0, 1));
  for (size_t i = 0; i < normals_.size() && i < tangents_.size(); ++i) {
    Vector3 t = Vector3::Cross(normals_[i], Vector3::up());
    // A normal pointing nearly straight up or down is almost parallel to up, so the cross product
    // has no usable direction and right is taken instead.
    if (t.sqrMagnitude() < 1e-6f) t = Vector3::right();
    tangents_[i] = Vector4(t.normalized(), 1.0f);
  }
  Touch();
}

}  // namespace fp
