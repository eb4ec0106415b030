#pragma once
// Runs over the scanned graphs: tags boat nodes in shallow water and nodes under water, sets
// node penalties (under water, and the slope for car graphs), places cover points along the edges
// of the infantry navigation mesh where a ray finds an obstacle beside the walkable surface,
// removes near-duplicates and those beside turret spawners, and scores each point's coverage:
// the number of sample points of the walkable level it looks onto.
#include <vector>

#include "ai/cover_point.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_graph.h"
#include "engine/object/component.h"

namespace fp {

class Pathfinder;
class RecastGraph;

class CoverPlacer : public MonoBehaviour {
 public:
  static constexpr float COVER_POINT_SIDE_CHECK = 0.4f;
  static constexpr float COVER_POINT_LOW_HEIGHT = 0.7f;
  static constexpr float COVER_POINT_HIGH_HEIGHT = 1.5f;
  static constexpr float LEAN_OFFSET = 0.3f;
  static constexpr float PROBE_RADIUS = 0.1f;
  static constexpr float FLAT_NORMAL_LIMIT = 0.88f;
  static constexpr uint32_t UNDERWATER_PENALTY = 10000;
  static constexpr float COVERAGE_SAMPLE_HEIGHT = 1.3f;
  // Every ray test of the placer sees layer 0 only, unless it says otherwise.
  static constexpr int RAY_MASK = 1;

  template <class V>
  void Reflect(V& v) {
    v("vehicleInclinationPenalty", vehicleInclinationPenalty);
    v("skipSamples", skipSamples);
    v("drawWidgets", drawWidgets);
    v("coverPointSpacing", coverPointSpacing);
  }

  Ref<Pathfinder> astar;
  int graph = -1;  // index of the graph in work
  std::vector<Ref<CoverPoint>> placedCoverPoints;
  int flatNodeCount = 0;
  int steepNodeCount = 0;
  int underwaterNodeCount = 0;
  float vehicleInclinationPenalty = 1000;
  int skipSamples = 0;
  bool drawWidgets = false;
  float waterHeight = 0;
  float coverPointSpacing = 0.05f;
  bool applyInclinationPenalty = false;
  std::vector<Vector3> coverageSamples;
  int skip = 0;

  void Awake() override;
  void Generate();
  // Scans every graph of the path-finding component, then generates.
  void ScanAndGenerate();

  // The eye of a soldier at the point: 1.5 m up, leaning 0.3 m to the side for the lean types.
  static Vector3 CoverPointRayOrigin(const CoverPoint& point);
  static Vector3 RayOriginForType(CoverPoint::Type type, const Vector3& position, const Vector3& forward);

  struct CoverTest {
    bool success = false;
    CoverPoint::Type type = CoverPoint::Type::Crouch;
    Vector3 normal;
  };
  CoverTest TestCover(const Vector3& ground, const Vector3& direction, float reach) const;
  void PlaceCoverAlongEdge(const Vector3& a, const Vector3& b, const Vector3& centre);
  CoverPoint* CreateCoverPoint(const Vector3& ground, const Vector3& direction, CoverPoint::Type type);
  void TagBoatNode(NavNode& node) const;
  void TagAndPenalizeNode(NavNode& node);
  void PruneCoverPoints();
  // Gathers coverageSamples from the walkable nodes, then scores every placed point.
  void ComputeCoverage();
  void GatherCoverageSamples();
  void ScoreCoverage();

 private:
  float graphCharacterRadius_ = 0;
};

}  // namespace fp
