#pragma once
// The brush outline: a 16 x 16 grid mesh laid onto the terrain by casting a ray from each grid
// point along the projector's forward axis. The projector's local x-y plane is the brush square
// (its scale is the brush size); the grid is re-projected only when the projector moved, was
// rescaled or was marked dirty, and its lists keep their capacity.
#include <memory>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class MapEditorTerrain;
class Mesh;
class MeshFilter;
class MeshRenderer;

class TerrainProjector : public MonoBehaviour {
 public:
  static constexpr int GRID_SIZE = 16;
  static constexpr float SURFACE_OFFSET = 0.01f;

  // The editor terrain; when unset at Awake, the scene's editor terrain.
  Ref<MapEditorTerrain> terrain;

  void Awake() override;
  void Update() override;

  void SetSize(float size);
  void UpdateMesh();
  void UpdateMeshAsync() { meshDirty_ = true; }

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  // How often the grid was projected (for checking that an unmoved brush costs nothing).
  int projections() const { return projections_; }

 private:
  void BuildGrid();
  Ref<MeshFilter> meshFilter_;
  Ref<MeshRenderer> meshRenderer_;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector2> uvs_;
  std::vector<Vector3> normals_;
  std::shared_ptr<Mesh> mesh_;
  bool meshDirty_ = false;
  Vector3 lastPosition_, lastScale_;
  int projections_ = 0;
};

}  // namespace fp
