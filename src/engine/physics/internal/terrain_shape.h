#pragma once
// Private to the physics library: the terrain collider's heightfield shape with its own ray walk.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <vector>

namespace fp::physics_detail {

// A heightfield of float samples (Y up, one triangle pair per cell) that keeps beside Bullet's
// shape the coordinates of its vertices as Bullet's own vertex look-up gives them, so that a ray
// reads them from plain arrays.
class TerrainShape : public btHeightfieldTerrainShape {
 public:
  // `heights` (width x depth samples, row by row) must outlive the shape, as for Bullet's.
  TerrainShape(int width, int depth, const float* heights, float minHeight, float maxHeight, const btVector3& scaling);
  void setLocalScaling(const btVector3& scaling) override;

  // Casts the segment from..to (in the shape's space) and hands `cb` the triangles Bullet's own
  // heightfield raycast hands it, in the same order, with the same vertices and the same cell and
  // row numbers, except triangles of cells the segment cannot hit (it passes above or below them
  // by more than any rounding or edge tolerance of the triangle test) and, once `cb` holds a hit,
  // triangles that could no longer give a nearer one. `cb`'s own test decides every hit, so the
  // hits it reports, and their order, are Bullet's.
  void CastRay(btTriangleRaycastCallback& cb, const btVector3& from, const btVector3& to) const;

 private:
  struct Walk;
  void CopyVertices();
  std::vector<float> vertexY_;   // per sample, row by row
  std::vector<float> columnX_;   // per column of samples
  std::vector<float> rowZ_;      // per row of samples
  float maxEdge_ = 0;            // the longest edge of any triangle
};

}  // namespace fp::physics_detail
