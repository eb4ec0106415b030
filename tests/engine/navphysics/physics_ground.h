#pragma once
// A 100 m x 100 m ground of physics colliders, top at y = 0: the west half a box collider, the
// east half a flat terrain collider; a wall box collider along x = 0 from z = -30 to z = 30,
// 3 m high, leaving a north corridor (z > 30) and a south corridor (z < -30).
#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"

namespace fp::test {

inline BoxCollider* StaticBoxCollider(const Vector3& centre, const Vector3& size, int layer = 0,
                                      const char* name = "box") {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(centre);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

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
  RecastGraphSettings s;
  s.forcedBoundsCenter = {0, 0, 0};
  s.forcedBoundsSize = {100, 10, 100};
  s.cellSize = 0.5f;
  s.cellHeight = 0.2f;
  s.characterRadius = 1.0f;
  s.tileSize = 64;
  s.maxSlope = 35;
  s.walkableClimb = 0.5f;
  s.layerMask = 1;
  return s;
}

}  // namespace fp::test
