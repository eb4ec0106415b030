#pragma once
// The convex hull of points on a plane by gift wrapping: the indices of the hull's points in
// order, starting at the first point with the smallest x. Collinear points are left out.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

class ConvexHull {
 public:
  static constexpr int MAX_POINTS = 101;

  static std::vector<int> ComputeXZ(const std::vector<Vector3>& points);
  static std::vector<int> ComputeXY(const std::vector<Vector3>& points);
  // Empty when the hull does not close within MAX_POINTS points.
  static std::vector<int> Compute(const std::vector<Vector2>& points);
  // The sign of (b - a) x (c - a): 1 (also for zero) or -1.
  static int ccw(const Vector2& a, const Vector2& b, const Vector2& c);
};

}  // namespace fp
