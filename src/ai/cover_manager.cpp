/*
 * Collects the level's cover points and sorts them into a flat grid over x and z, so that looking
 * for cover against a target or direction searches one cell instead of the full list. StartGame
 * has to run first: it gathers the points, then BuildGrid sizes the cells from the infantry boxes,
 * files the points and flags the crowded cells. The searches share Nearest, which skips taken
 * points, and none of them marks its result as taken.
 */
#include "ai/cover_manager.h"

#include <algorithm>
#include <cmath>

#include "ai/pathfinding_box.h"
#include "actors/actor_manager.h"
#include "engine/object/transform.h"
#include "engine/scene/find_objects.h"
#include "modes/spawn_point.h"

namespace fp {
namespace {

// The nearest point accepted by `accept` that lies strictly closer than the search radius; the
// first of equally near points wins.
template <class Accept>
CoverPoint* Nearest(const std::vector<Ref<CoverPoint>>& points, const Vector3& position, Accept accept) {
  CoverPoint* best = nullptr;
  // Starts as the search limit and then holds the best distance so far, both squared to spare the
  // square root.
  float bestSqr = CoverManager::SEARCH_RADIUS * CoverManager::SEARCH_RADIUS;
  for (const Ref<CoverPoint>& r : points) {
    CoverPoint* p = r.get();
    if (!p || p->taken) continue;
    float d = (p->transform()->position() - position).sqrMagnitude();
    // Distance is tested first, so the accept test, which may include a sight check, runs only for
    // points that would beat the current best.
    if (d >= bestSqr || !accept(*p)) continue;
    bestSqr = d;
    best = p;
  }
  return best;
}

}  // namespace

void CoverManager::StartGame() {
  // Cleared first, so a second start does not keep the previous game's points.
  coverPoints.clear();
  for (CoverPoint* p : FindObjectsOfType<CoverPoint>()) coverPoints.emplace_back(p);
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : am->spawnPoints)
      if (sp) sp->FindCoverPoints();
  BuildGrid();
}

void CoverManager::BuildGrid() {
  bool any = false;
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  for (PathfindingBox* box : FindObjectsOfType<PathfindingBox>()) {
    if (box->type != PathfindingBox::Type::Infantry) continue;
    for (Vector3 local : {Vector3(-0.5f, 0, -0.5f), Vector3(-0.5f, 0, 0.5f), Vector3(0.5f, 0, -0.5f),
                          Vector3(0.5f, 0, 0.5f)}) {
      Vector3 c = box->transform()->TransformPoint(local);
      // The first corner seeds all four bounds. Starting from the zeros instead would stretch the
      // grid to the world origin in a level that lies far from it.
      if (!any) {
        minX = maxX = c.x;
        minZ = maxZ = c.z;
        any = true;
      }
      minX = std::min(minX, c.x);
      maxX = std::max(maxX, c.x);
      minZ = std::min(minZ, c.z);
      maxZ = std::max(maxZ, c.z);
    }
  }
  gridOrigin = Vector2(minX, minZ);
  Vector2 extent(maxX - minX, maxZ - minZ);
  gridSize = GRID_START_SIZE;
  cellSize = Vector2(extent.x / gridSize, extent.y / gridSize);
  // Each pass halves the cell count per side and so doubles the cell's sides, until the shorter
  // one exceeds the minimum or two passes are done. The grid ends at the start size, a half or a
  // quarter of it.
  for (int k = 0; k < 2 && std::min(cellSize.x, cellSize.y) <= MIN_CELL_SIDE; ++k) {
    gridSize /= 2;
    cellSize = Vector2(extent.x / gridSize, extent.y / gridSize);
  }
  cells.assign(static_cast<size_t>(gridSize * gridSize), {});
  cqcCells.assign(static_cast<size_t>(gridSize * gridSize), false);
  for (const Ref<CoverPoint>& p : coverPoints) {
    if (!p) continue;
    auto cell = GetCell(p->transform()->position());
    // Cells are stored with x as the major index: at gridSize 8, cell (2, 3) is entry 2 * 8 + 3 =
    // 19. A point outside the grid is in no cell but stays in coverPoints, so the searches over
    // the full list still find it.
    if (IsValidCell(cell)) cells[static_cast<size_t>(cell.first * gridSize + cell.second)].push_back(p);
  }
  // The limit is the cell's area times the density, rounded up, and a cell must exceed it: a
  // product of 4.2 gives 5, so the sixth point makes the cell a close-quarters one.
  const size_t threshold = static_cast<size_t>(std::ceil(cellSize.x * CQC_DENSITY * cellSize.y));
  for (size_t i = 0; i < cells.size(); ++i) cqcCells[i] = cells[i].size() > threshold;
}

std::pair<int, int> CoverManager::GetCell(const Vector3& position) const {
  // A level without infantry boxes has no extent: no position falls in a cell.
  if (!(cellSize.x > 0) || !(cellSize.y > 0)) return {-1, -1};
  // Floor, not truncation: -0.5 has to become -1, or a position just outside the grid would land
  // in cell 0. gridOrigin.y holds a z coordinate.
  float i = std::floor((position.x - gridOrigin.x) / cellSize.x);
  float j = std::floor((position.z - gridOrigin.y) / cellSize.y);
  // Converting a float beyond int's range is undefined, so values are limited before the cast. NaN
  // and both infinities become -1, which IsValidCell rejects.
  auto clampToInt = [](float v) { return v < -1.0f || !std::isfinite(v) ? -1 : (v > 1e6f ? 1000000 : static_cast<int>(v)); };
  return {clampToInt(i), clampToInt(j)};
}

bool CoverManager::IsValidCell(std::pair<int, int> c) const {
  // The size comparison guards callers that index straight afterwards: it fails while BuildGrid
  // has not yet filled the cells.
  return c.first >= 0 && c.first < gridSize && c.second >= 0 && c.second < gridSize &&
         cells.size() == static_cast<size_t>(gridSize * gridSize);
}

const std::vector<Ref<CoverPoint>>* CoverManager::CellAt(const Vector3& position) const {
  auto c = GetCell(position);
  return IsValidCell(c) ? &cells[static_cast<size_t>(c.first * gridSize + c.second)] : nullptr;
}

bool CoverManager::IsInCqcCell(const Vector3& position) const {
  auto c = GetCell(position);
  return IsValidCell(c) && cqcCells[static_cast<size_t>(c.first * gridSize + c.second)];
}

CoverPoint* CoverManager::ClosestVacant(const Vector3& position) const {
  return Nearest(coverPoints, position, [](const CoverPoint&) { return true; });
}

// Only the asker's own cell is searched, so a point just across its border is not considered even
// when it is nearer, and a position outside the grid gets null. The direction runs from the asker,
// not from each candidate; the other two tests take the target itself.
CoverPoint* CoverManager::GetCoverPositionAgainstTarget(const Vector3& position, const Vector3& target) const {
  const auto* cell = CellAt(position);
  if (!cell) return nullptr;
  Vector3 direction = target - position;
  return Nearest(*cell, position, [&](const CoverPoint& p) {
    return p.CoversDirection(direction) && p.CoversPoint(target) && p.CanSee(target);
  });
}

CoverPoint* CoverManager::GetCoverPositionAgainstDirection(const Vector3& position, const Vector3& direction) const {
  const auto* cell = CellAt(position);
  if (!cell) return nullptr;
  return Nearest(*cell, position, [&](const CoverPoint& p) { return p.CoversDirection(direction); });
}

CoverPoint* CoverManager::ClosestVacantCoveringAwayFrom(const Vector3& position) const {
  return Nearest(coverPoints, position, [&](const CoverPoint& p) {
    // The direction runs from the asker to the candidate and is flattened to ignore height, so a
    // point is accepted when it gives cover on its far side, as seen from the asker.
    Vector3 d = p.transform()->position() - position;
    d.y = 0;
    return p.CoversDirection(d.normalized());
  });
}

}  // namespace fp
