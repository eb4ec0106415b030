#pragma once
// The records of a soldier's look: a skin (the soldier model, the first-person arms and the kicking
// leg, each a mesh with its materials) and an accessory (an extra mesh worn on the soldier model).
// The actor registry and the actor apply them; content mods and scripts make them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace fp {

class ActorSkin {
 public:
  // A mesh with its materials; `teamMaterial` is the index of the material slot that takes the
  // wearer's team material when the skin is applied (-1, or an index outside `materials`: none).
  class MeshSkin {
   public:
    MeshSkin() = default;
    MeshSkin(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials, int teamMaterial)
        : mesh(std::move(mesh)), materials(std::move(materials)), teamMaterial(teamMaterial) {}
    // Whether `teamMaterial` names a slot of `materials`.
    bool HasTeamMaterial() const { return teamMaterial >= 0 && teamMaterial < static_cast<int>(materials.size()); }

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    int teamMaterial = -1;
  };

  // The skin's text form is its name.
  const std::string& ToString() const { return name; }

  std::string name = "New Skin";
  MeshSkin characterSkin;  // the soldier model
  MeshSkin armSkin;        // the first-person arms
  MeshSkin kickLegSkin;    // the first-person kicking leg
};

// An extra mesh with its materials, worn on a soldier model (Actor::AddAccessory).
class ActorAccessory {
 public:
  ActorAccessory() = default;
  ActorAccessory(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials)
      : mesh(std::move(mesh)), materials(std::move(materials)) {}

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
};

}  // namespace fp
