#pragma once
// A coarse vertical distance field over the level's navigation area: the box of the first
// navigation graph cut into 5 m cells, each holding how many whole cells it lies above the ground
// of its column (at most 255). Placed on the object holding the level's navigation graphs.
#include <cstdint>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/bounds.h"

namespace fp {

class DistanceField : public SingletonComponent<DistanceField, SingletonRule::LastWins> {
 public:
  static constexpr float CELL_SIZE = 5.0f;

  void Awake() override;
  // Reads the bounds again, sizes the field and fills it from downward rays, one per column.
  void Generate();

  // The field at the cell of p (in metres), plus how far p lies outside the bounds. 0 without a
  // field.
  static float DistanceAtPosition(const Vector3& p);
  // The centre of cell (x, y, z).
  static Vector3 CoordinateToPosition(int x, int y, int z);
  // The cell of p: each coordinate rounded to the nearest cell (halves to even), clamped to the
  // field.
  static void PositionToCoordinate(const Vector3& p, int& x, int& y, int& z);
  // y runs fastest, then x, then z.
  static int CoordinateToIndex(int x, int y, int z);
  static int PositionToIndex(const Vector3& p);

  template <class V>
  void Reflect(V&) {}

  int width = 0, height = 0, depth = 0;
  std::vector<uint8_t> field;
  Bounds bounds;

 private:
  // The forced bounds of the first navigation graph, loading the graphs from the level's
  // navigation cache when that graph has no nodes yet. False when there is no such graph.
  bool ReadBounds();
  int layerMask_ = -1;
};

}  // namespace fp
