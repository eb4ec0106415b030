#pragma once
// Private to the physics library: the terrain collider's heightfield shape with its own ray walk
// and its own walk of the triangles in a box.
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

  // Casts the segment from..to (in the shape's space) through the triangles Bullet's own
  // heightfield raycast hands `cb`, in the same order, with the same vertices and the same cell and
  // row numbers, except triangles of cells the segment cannot hit (it passes above or below them
  // by more than any rounding or edge tolerance of the triangle test) and, once `cb` holds a hit,
  // triangles that could no longer give a nearer one. Each triangle is tested with the arithmetic
  // of btTriangleRaycastCallback's own test (its processTriangle is not called; a callback must
  // not override it), and the hits go to `cb`'s reportHit: so the hits it is given, and their
  // order, are Bullet's.
  void CastRay(btTriangleRaycastCallback& cb, const btVector3& from, const btVector3& to) const;

  // Hands `cb` the triangles that Bullet's processAllTriangles hands a callback for the box
  // aabbMin..aabbMax (in the shape's space) and that pass Bullet's triangle-box test
  // (TestTriangleAgainstAabb2): the same triangles, vertices, part and triangle numbers, in the
  // same order. Bullet widens the box's cell range by a cell on each side; most of what it hands
  // out lies outside the box and is dropped by the callbacks that test the box first.
  void ProcessTrianglesInBox(btTriangleCallback& cb, const btVector3& aabbMin, const btVector3& aabbMax) const;

  // Whether the cells are split and wound as the walks here build them (Bullet's default); the
  // walks hand anything else to Bullet's own.
  bool DefaultSplit() const;

  // The cells along x and along z.
  int CellsX() const { return m_heightStickWidth - 1; }
  int CellsZ() const { return m_heightStickLength - 1; }
  // Triangle `second` (0 or 1) of cell (x, z), its vertices as Bullet's walks build them; the
  // triangle box walk numbers it part 2 x + second, index z.
  void CellTriangle(int x, int z, int second, btVector3* v) const;

 private:
  struct Walk;
  void CopyVertices();
  std::vector<float> vertexY_;   // per sample, row by row
  std::vector<float> columnX_;   // per column of samples
  std::vector<float> rowZ_;      // per row of samples
  float maxEdge_ = 0;            // the longest edge of any triangle
  // The lowest and highest vertex of each cell, row by row, and of each tile of TILE x TILE cells
  // (the last tiles of a row or column may hold fewer), so that a ray passes by a whole tile whose
  // height range it passes above or below with one test.
  static constexpr int TILE = 4;
  struct HeightRange {
    float low, high;
  };
  std::vector<HeightRange> cellRange_;
  std::vector<HeightRange> tileRange_;
  int tilesX_ = 0;
};

// The triangles of `field` in the box aabbMin..aabbMax that pass Bullet's triangle-box test, as
// Bullet's processAllTriangles hands them out: the terrain's own walk for a TerrainShape, else
// Bullet's walk behind the box test.
void ProcessTrianglesInBox(const btConcaveShape& field, btTriangleCallback& cb, const btVector3& aabbMin,
                           const btVector3& aabbMax);

}  // namespace fp::physics_detail
