/*
 * Rounds vectors to grid cells and measures the distance between cells.
 */
#include "world/coordinate.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/mathf.h"

namespace fp {

namespace CellBlockUtils {

const Coordinate Coordinate::Zero{0, 0, 0};

Coordinate::Coordinate(const fp::Vector3& v)
    : x(Mathf::RoundToInt(v.x)), y(Mathf::RoundToInt(v.y)), z(Mathf::RoundToInt(v.z)) {}

// Each component rounds by itself: (1, 2, 3) times 0.5 is (0.5, 1, 1.5) and becomes (0, 1, 2).
Coordinate Coordinate::operator*(float f) const {
  return {Mathf::RoundToInt(static_cast<float>(x) * f), Mathf::RoundToInt(static_cast<float>(y) * f),
          Mathf::RoundToInt(static_cast<float>(z) * f)};
}

// Counts steps along the axes: from (0, 0, 0) to (1, -2, 3) it is 6, where Distance gives about
// 3.74.
int Coordinate::ManhattanDistance(const Coordinate& a, const Coordinate& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

float Coordinate::Distance(const Coordinate& a, const Coordinate& b) { return fp::Vector3::Distance(a.Vector3(), b.Vector3()); }

}  // namespace CellBlockUtils

}  // namespace fp
