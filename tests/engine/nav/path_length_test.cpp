// Paths are as short as Detour's straight path through the same mesh: the search must price the
// corridor by the way the funnel walks it, not by the distances between triangle centres.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/nav_world_impl.h"

namespace fp {
namespace {

// Gives 0 for fewer than two points.
float Length(const std::vector<Vector3>& pts) {
  float sum = 0;
  for (size_t i = 1; i < pts.size(); ++i) sum += Vector3::Distance(pts[i - 1], pts[i]);
  return sum;
}

// Runs up to 120 random trips through both searches on one and the same mesh and judges the spread
// of the length ratios, not single trips. The fixed seed keeps a failure repeatable.
TEST(PathLength, MatchesDetoursStraightPathAmongObstacles) {
  auto src = std::make_shared<NavMeshListSource>();
  src->meshes.push_back(NavMeshListSource::Box({0, -0.5f, 0}, {120, 1, 120}));
  RandomGenerator rng(11);
  for (int i = 0; i < 40; ++i)
    src->meshes.push_back(NavMeshListSource::Box({rng.Range(-55.0f, 55.0f), 1.5f, rng.Range(-55.0f, 55.0f)},
                                                 {rng.Range(2.0f, 9.0f), 3.0f, rng.Range(2.0f, 9.0f)}));
  NavWorld world(0);
  world.SetGeometrySource(src);
  RecastGraphSettings s;
  s.forcedBoundsSize = {120, 10, 120};
  s.cellSize = 0.5f;
  s.characterRadius = 0.5f;
  s.tileSize = 80;
  world.AddRecastGraph("Infantry graph - Ground", s);
  world.Scan();
  // The cast is unchecked; it holds because graph 0 is the recast graph added just above.
  const auto& graph = *static_cast<RecastGraph*>(world.graph(0));

  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(q->init(RecastGraphInternals::DetourMesh(graph), 4096)));
  dtQueryFilter filter;
  const float box[3] = {4, 4, 4};
  std::vector<dtPolyRef> polys(2048);
  std::vector<float> straight(3 * 512);
  std::vector<double> excess;
  for (int i = 0; i < 120; ++i) {
    Vector3 a(rng.Range(-58.0f, 58.0f), 0, rng.Range(-58.0f, 58.0f));
    Vector3 b(rng.Range(-58.0f, 58.0f), 0, rng.Range(-58.0f, 58.0f));
    float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, na[3], nb[3];
    dtPolyRef ra = 0, rb = 0;
    q->findNearestPoly(pa, box, &filter, &ra, na);
    q->findNearestPoly(pb, box, &filter, &rb, nb);
    if (!ra || !rb) continue;
    int n = 0, ns = 0;
    q->findPath(ra, rb, na, nb, &filter, polys.data(), &n, static_cast<int>(polys.size()));
    // When the end can't be reached, findPath still returns a corridor, leading to the polygon
    // nearest to it. Such a partial result is dropped, as its length belongs to a different trip.
    if (n == 0 || polys[n - 1] != rb) continue;
    q->findStraightPath(na, nb, polys.data(), n, straight.data(), nullptr, nullptr, &ns, 512);
    std::vector<Vector3> theirs;
    for (int k = 0; k < ns; ++k) theirs.emplace_back(straight[3 * k], straight[3 * k + 1], straight[3 * k + 2]);

    PathRequest r;
    r.start = a;
    r.end = b;
    NavPath p = world.FindPath(r);
    ASSERT_FALSE(p.error) << p.errorLog;
    // Compared where both walk between the same two polygons.
    if (RecastGraphInternals::PolyRef(graph, p.path.front().node.index) != ra ||
        RecastGraphInternals::PolyRef(graph, p.path.back().node.index) != rb || Length(theirs) < 1.0f)
      continue;
    // A signed share: 50.2 m against 50 m gives 0.004, and a path shorter than Detour's gives a
    // negative value. Trips under 1 m are skipped above because a tiny divisor would inflate the
    // ratio.
    excess.push_back(Length(p.vectorPath) / Length(theirs) - 1.0);
  }
  dtFreeNavMeshQuery(q);
  // Pairs can drop out at several points above, so enough must remain for the figures to mean
  // something. With 80 values the median is element 40 and p90 is element 72.
  ASSERT_GE(excess.size(), 80u);
  std::sort(excess.begin(), excess.end());
  EXPECT_LE(excess[excess.size() / 2], 0.005) << "median";
  EXPECT_LE(excess[excess.size() * 9 / 10], 0.02) << "p90";
}

}  // namespace
}  // namespace fp
