/*
 * Drapes a square grid over the terrain by ray casting. Awake finds or adds the mesh components
 * and builds the fixed topology and texture coordinates once; UpdateMesh later replaces just the
 * positions and normals. Update decides when that is needed by comparing the transform with the
 * last seen one and checking the dirty flag. Moving or resizing the projector is therefore enough
 * to get a new projection on its next Update.
 */
#include "editor/ui/terrain_projector.h"

#include "editor/map_editor_terrain.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_types.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/find_objects.h"

namespace fp {

namespace {

constexpr int N = TerrainProjector::GRID_SIZE;
// N points span N - 1 gaps, so the step is 1/15 and the last point lands on the far edge.
constexpr float STEP = 1.0f / static_cast<float>(N - 1);

}  // namespace

void TerrainProjector::Awake() {
  GameObject* go = gameObject();
  meshFilter_ = go->GetComponent<MeshFilter>();
  if (!meshFilter_) meshFilter_ = go->AddComponent<MeshFilter>();
  meshRenderer_ = go->GetComponent<MeshRenderer>();
  if (!meshRenderer_) meshRenderer_ = go->AddComponent<MeshRenderer>();
  if (!terrain) {
    // Falls back to the first editor terrain in the scene; with none the field stays unset and
    // missed rays use depth 0.
    const auto found = FindObjectsOfType<MapEditorTerrain>();
    if (!found.empty()) terrain = found.front();
  }
  mesh_ = Mesh::Create("Terrain brush");
  mesh_->MarkDynamic();
  meshFilter_->SetSharedMesh(mesh_);
  // Needs mesh_ to exist already, since it uploads the lists into it.
  BuildGrid();
  lastPosition_ = transform()->position();
  lastScale_ = transform()->localScale();
}

void TerrainProjector::BuildGrid() {
  vertices_.clear();
  uvs_.clear();
  normals_.clear();
  triangles_.clear();
  vertices_.reserve(N * N);
  uvs_.reserve(N * N);
  normals_.reserve(N * N);
  triangles_.reserve((N - 1) * (N - 1) * 6);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      // Positions here are in whole grid steps; UpdateMesh replaces them with ones based on the
      // unit square.
      vertices_.emplace_back(static_cast<float>(j), static_cast<float>(i), 0.0f);
      uvs_.emplace_back(static_cast<float>(j) * STEP, static_cast<float>(i) * STEP);
      normals_.emplace_back(0.0f, 1.0f, 0.0f);
    }
  for (int i = 0; i < N - 1; ++i)
    for (int j = 0; j < N - 1; ++j) {
      const int v = i * N + j;
      // Two triangles per cell, sharing the diagonal. For v = 0 the indices are 0, 16, 1 and 1,
      // 16, 17; both run in the same direction, so they face the same way.
      triangles_.insert(triangles_.end(), {v, v + N, v + 1, v + 1, v + N, v + N + 1});
    }
  mesh_->SetVertices(vertices_);
  mesh_->SetTriangles(triangles_, 0);
  mesh_->SetUV(uvs_);
  mesh_->SetNormals(normals_);
  mesh_->RecalculateBounds();
}

void TerrainProjector::Update() {
  Transform* t = transform();
  // Rotation is not compared, so a caller that only turns the projector has to mark the mesh
  // dirty.
  if (meshDirty_ || t->position() != lastPosition_ || t->localScale() != lastScale_) UpdateMesh();
  // Cleared after the projection, so several UpdateMeshAsync calls before one Update cost a single
  // projection.
  meshDirty_ = false;
  lastPosition_ = t->position();
  lastScale_ = t->localScale();
}

// Depth keeps scale 1, so the brush size stretches the square but not the heights along the
// projector's axis.
void TerrainProjector::SetSize(float size) { transform()->SetLocalScale(Vector3(size, size, 1.0f)); }

void TerrainProjector::UpdateMesh() {
  Transform* t = transform();
  const Vector3 forward = t->forward();
  // A missed ray leaves its vertex flat at the depth of the terrain's origin.
  const float missDepth = terrain ? t->InverseTransformPoint(terrain->transform()->position()).z : 0.0f;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const size_t k = static_cast<size_t>(i * N + j);
      // Centres the grid on the projector: j = 0 gives -0.5 and j = 15 gives 0.5, which a local
      // scale of 10 turns into -5 and 5.
      const Vector3 local(static_cast<float>(j) * STEP - 0.5f, static_cast<float>(i) * STEP - 0.5f, 0.0f);
      RaycastHit hit;
      if (MapEditorTerrain::RayCast(Ray(t->TransformPoint(local), forward), hit)) {
        const Vector3 normal = t->InverseTransformDirection(hit.normal).normalized();
        // The hit is brought back into local space, because the mesh is drawn through this
        // transform, and lifted slightly along the normal to keep it off the ground surface.
        vertices_[k] = t->InverseTransformPoint(hit.point) + normal * SURFACE_OFFSET;
        normals_[k] = normal;
      } else {
        vertices_[k] = Vector3(local.x, local.y, missDepth);
        normals_[k] = Vector3(0.0f, 1.0f, 0.0f);
      }
    }
  mesh_->SetVertices(vertices_);
  mesh_->SetNormals(normals_);
  // The draped grid can reach heights outside the old bounds, which would otherwise be used for
  // culling.
  mesh_->RecalculateBounds();
  ++projections_;
}

}  // namespace fp
