#pragma once
// The integer grid coordinate of cell layouts.
#include <cstddef>
#include <functional>

#include "engine/math/vector3.h"

namespace fp {

namespace CellBlockUtils {

// An integer grid coordinate. From a vector, and when scaled, each component is rounded to the
// nearest integer, halves to the even one.
struct Coordinate {
  int x = 0, y = 0, z = 0;

  static const Coordinate Zero;

  constexpr Coordinate() = default;
  constexpr Coordinate(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  explicit Coordinate(const Vector3& v);

  fp::Vector3 Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

  Coordinate operator+(const Coordinate& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Coordinate operator-(const Coordinate& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Coordinate operator*(float f) const;
  bool operator==(const Coordinate& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Coordinate& o) const { return !(*this == o); }
  int GetHashCode() const { return x ^ y ^ z; }

  static int ManhattanDistance(const Coordinate& a, const Coordinate& b);
  static float Distance(const Coordinate& a, const Coordinate& b);
};

}  // namespace CellBlockUtils

}  // namespace fp

template <>
struct std::hash<fp::CellBlockUtils::Coordinate> {
  size_t operator()(const fp::CellBlockUtils::Coordinate& c) const noexcept { return static_cast<size_t>(c.GetHashCode()); }
};
