/*
 * Flattens 3D points by dropping one axis, then walks around their outline. The results index the
 * caller's list, so the dropped coordinate can still be looked up.
 */
#include "missions/raid/convex_hull.h"

namespace fp {

int ConvexHull::ccw(const Vector2& a, const Vector2& b, const Vector2& c) {
  const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return cross < 0.0f ? -1 : 1;
}

std::vector<int> ConvexHull::ComputeXZ(const std::vector<Vector3>& points) {
  std::vector<Vector2> flat;
  flat.reserve(points.size());
  for (const Vector3& p : points) flat.emplace_back(p.x, p.z);
  return Compute(flat);
}

std::vector<int> ConvexHull::ComputeXY(const std::vector<Vector3>& points) {
  std::vector<Vector2> flat;
  flat.reserve(points.size());
  for (const Vector3& p : points) flat.emplace_back(p.x, p.y);
  return Compute(flat);
}

std::vector<int> ConvexHull::Compute(const std::vector<Vector2>& points) {
  std::vector<int> hull;
  if (points.empty()) return hull;
  int start = 0;
  for (int i = 1; i < static_cast<int>(points.size()); ++i)
    if (points[static_cast<size_t>(i)].x < points[static_cast<size_t>(start)].x) start = i;
  int current = start;
  for (int taken = 0; taken < MAX_POINTS; ++taken) {
    hull.push_back(current);
    int candidate = 0;
    // A candidate equal to the current point must be replaced explicitly, because a zero-length
    // edge makes ccw return 1 for every point. Otherwise a point to the right of the edge takes
    // over: (0,0), (1,0), (0,1) gives 0, 1, 2, counterclockwise.
    for (int j = 0; j < static_cast<int>(points.size()); ++j)
      if (candidate == current ||
          ccw(points[static_cast<size_t>(current)], points[static_cast<size_t>(candidate)], points[static_cast<size_t>(j)]) < 0)
        candidate = j;
    if (candidate == start) return hull;
    current = candidate;
  }
  return {};
}

}  // namespace fp
