#pragma once
// Feeds recast scans that rasterise meshes (not colliders) with the level's visible meshes: every
// enabled mesh renderer on an active object whose layer is in the mask and whose world bounds
// touch the scanned box becomes world-space triangles, wound as the mesh is (a front face seen
// clockwise is Recast's walkable side). Scans of colliders get nothing from it.
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/nav/nav_graph.h"

namespace fp {

class MeshRenderer;

class RenderGeometrySource : public NavGeometrySource {
 public:
  void Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
               std::vector<NavInputMesh>& out) const override;
  // The triangles of one renderer's mesh in world space; false when it has none.
  static bool Triangulate(const MeshRenderer& renderer, NavInputMesh& out);
};

// Several sources asked in turn (the physics colliders and the render meshes of a level).
class CombinedGeometrySource : public NavGeometrySource {
 public:
  std::vector<std::shared_ptr<const NavGeometrySource>> sources;
  void Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
               std::vector<NavInputMesh>& out) const override {
    for (const auto& s : sources)
      if (s) s->Collect(worldBounds, layerMask, kind, out);
  }
};

}  // namespace fp
