#pragma once
// A 100 m x 100 m ground (top at y = 0) with a wall along x = 0 from z = -30 to z = 30, leaving
// a north corridor (z > 30) and a south corridor (z < -30).
#include <memory>

#include "engine/nav/nav_world.h"

namespace fp::test {

inline std::shared_ptr<NavMeshListSource> GroundWithWall() {
  auto src = std::make_shared<NavMeshListSource>();
  src->meshes.push_back(NavMeshListSource::Box({0, -0.5f, 0}, {100, 1, 100}));
  src->meshes.push_back(NavMeshListSource::Box({0, 1.5f, 0}, {2, 3, 60}));
  return src;
}

inline RecastGraphSettings GroundSettings() {
  RecastGraphSettings s;
  s.forcedBoundsCenter = {0, 0, 0};
  s.forcedBoundsSize = {100, 10, 100};
  s.cellSize = 0.5f;
  s.cellHeight = 0.2f;
  s.characterRadius = 1.0f;
  s.tileSize = 64;  // 4 x 4 tiles, so paths cross tile borders
  s.maxSlope = 35;
  s.walkableClimb = 0.5f;
  return s;
}

inline void BuildGround(NavWorld& world) {
  world.SetGeometrySource(GroundWithWall());
  world.AddRecastGraph("Infantry graph - Ground", GroundSettings());
  world.Scan();
}

}  // namespace fp::test
