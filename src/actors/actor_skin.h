#pragma once
// A soldier skin: the look of one side's soldiers (meshes and materials come with rendering).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace fp {

// A mesh with its materials; `teamMaterial` is the index of the material that takes the team's
// colour (-1: none).
class MeshSkin {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  int teamMaterial = -1;
};

class ActorSkin {
 public:
  std::string name;
  // The soldiers' body of this side.
  MeshSkin characterSkin;
  // The first-person arms of this side's player, when the skin has its own.
  std::shared_ptr<Mesh> armMesh;
  std::vector<std::shared_ptr<Material>> armMaterials;
};

}  // namespace fp
