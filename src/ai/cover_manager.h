#pragma once
// The level's cover: every cover point collected at match start, sorted into a coarse grid over
// the infantry navigation extent. Cells dense with cover are close-quarters cells. Answers the
// bots' cover queries within a 20 m search radius; in every search the first point found keeps a
// tie (a later one must be strictly nearer).
#include <utility>
#include <vector>

#include "ai/cover_point.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class CoverManager : public SingletonComponent<CoverManager, SingletonRule::LastWins> {
 public:
  static constexpr int GRID_START_SIZE = 32;
  static constexpr float MIN_CELL_SIDE = 15.0f;
  static constexpr float CQC_DENSITY = 0.015f;
  static constexpr float SEARCH_RADIUS = 20.0f;

  std::vector<Ref<CoverPoint>> coverPoints;
  Vector2 gridOrigin;
  Vector2 cellSize;
  int gridSize = GRID_START_SIZE;
  // [x cell * gridSize + z cell]
  std::vector<std::vector<Ref<CoverPoint>>> cells;
  std::vector<bool> cqcCells;

  // Collects the scene's cover points, lets every spawn point choose its own, builds the grid.
  virtual void StartGame();
  void BuildGrid();

  // Cell indices of a position; the cell is valid when both lie in 0..gridSize-1.
  std::pair<int, int> GetCell(const Vector3& position) const;
  bool IsValidCell(std::pair<int, int> cell) const;
  virtual bool IsInCqcCell(const Vector3& position) const;

  CoverPoint* ClosestVacant(const Vector3& position) const;
  CoverPoint* GetCoverPositionAgainstTarget(const Vector3& position, const Vector3& target) const;
  CoverPoint* GetCoverPositionAgainstDirection(const Vector3& position, const Vector3& direction) const;
  // A vacant point whose obstacle lies between it and the danger at `position`.
  CoverPoint* ClosestVacantCoveringAwayFrom(const Vector3& position) const;

 private:
  const std::vector<Ref<CoverPoint>>* CellAt(const Vector3& position) const;
};

}  // namespace fp
