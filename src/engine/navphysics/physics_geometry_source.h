#pragma once
// Feeds recast scans with the level's physics colliders: every non-trigger collider overlapping
// the scanned box whose layer is in the mask becomes world-space triangles, wound so that the
// face pointing away from the shape is seen clockwise from that side (Recast's walkable side).
#include <vector>

#include "engine/math/bounds.h"
#include "engine/nav/nav_graph.h"

namespace fp {

class Collider;

class PhysicsGeometrySource : public NavGeometrySource {
 public:
  // Rings and segments of the polygons that stand in for spheres and capsule caps.
  int roundSegments = 12;
  int roundRings = 6;

  // Colliders: every collider shape. Meshes: only terrain colliders (render meshes come from a
  // render-side source); a terrain is both ground to collide with and a visible surface.
  void Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
               std::vector<NavInputMesh>& out) const override;

  // The triangles of one collider in world space (terrain: only the cells touching `clip`).
  // Returns false (and appends nothing) for a shape it cannot read.
  bool Triangulate(const Collider& collider, const Bounds& clip, NavInputMesh& out) const;
};

}  // namespace fp
