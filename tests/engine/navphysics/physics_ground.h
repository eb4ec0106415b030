#pragma once
// A 100 m x 100 m ground of physics colliders, top at y = 0: the west half a box collider, the
// east half a flat terrain collider; a wall box collider along x = 0 from z = -30 to z = 30,
// 3 m high, leaving a north corridor (z > 30) and a south corridor (z < -30).
#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"
#include "engine/nav/nav_test_world.h"
#include "engine/physics/physics.h"
#include "support/physics_helpers.h"

namespace fp::test {

struct PhysicsGround {
  BoxCollider* west = nullptr;
  TerrainCollider* east = nullptr;
  BoxCollider* wall = nullptr;
};

inline PhysicsGround BuildPhysicsGround(int layer = 0) {
  PhysicsGround g;
  g.west = StaticBoxCollider({-25, -0.5f, 0}, {50, 1, 100}, layer, "west ground");
  GameObject* t = GameObject::Create("east terrain");
  t->SetLayer(layer);
  t->transform()->SetPosition({0, 0, -50});
  g.east = t->AddComponent<TerrainCollider>();
  g.east->SetHeights(11, 21, std::vector<float>(11 * 21, 0.0f), {50, 10, 100});
  g.wall = StaticBoxCollider({0, 1.5f, 0}, {2, 3, 60}, layer, "wall");
  return g;
}

inline RecastGraphSettings PhysicsGroundSettings() {
  RecastGraphSettings s = GroundSettings();
  s.walkableClimb = 0.5f;
  s.layerMask = 1;
  return s;
}

}  // namespace fp::test
