#pragma once
// A soldier skin: the look of one side's soldiers (meshes and materials come with rendering).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace fp {

class ActorSkin {
 public:
  std::string name;
  // The first-person arms of this side's player, when the skin has its own.
  std::shared_ptr<Mesh> armMesh;
  std::vector<std::shared_ptr<Material>> armMaterials;
};

}  // namespace fp
