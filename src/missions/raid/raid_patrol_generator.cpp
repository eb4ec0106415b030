/*
 * Turns paths between spawn points into at most one patrol loop per movement type. StartSearches
 * raises a pending count per type for each search it starts, and the completions, which may run on
 * worker threads, only append to a mutex-guarded inbox. DeliverFinishedSearches drains that inbox,
 * lowers the counts and samples the paths, and the result that brings every count to zero triggers
 * BuildRoutes. The static steps work on plain values and touch no shared state, so BuildRoutes can
 * chain them as filter, thin and order. TagSlopes is separate and changes only node tags.
 */
#include "missions/raid/raid_patrol_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "ai/pathfinding_manager.h"
#include "engine/math/random.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_world.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "missions/raid/convex_hull.h"
#include "missions/raid/raid_mode.h"

namespace fp {

namespace {

std::vector<Vector3> ScenarioPoints(const SpecOpsMode* mode) {
  std::vector<Vector3> out;
  if (!mode) return out;
  for (const SpecOpsScenario* s : mode->activeScenarios)
    if (s && s->spawn) out.push_back(s->spawn->transform()->position());
  return out;
}

// The distance from p to the segment a-b.
float SegmentDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // A zero-length segment gives t = 0 and so the distance to a. OrderLoop meets this case when its
  // loop holds a single point, whose only edge runs back to itself.
  float t = len2 > 0.0f ? Vector3::Dot(p - a, ab) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return (p - (a + ab * t)).magnitude();
}

}  // namespace

uint32_t SpecOpsPatrolGenerator::SlopeTag(int defendingTeam) {
  return defendingTeam == 1 ? PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM1_TAG
                            : PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM0_TAG;
}

bool SpecOpsPatrolGenerator::IsRoughSlope(float normalY, const std::vector<float>& dots) {
  // For a unit normal, y = 0.97 is a slope of about 14 degrees; anything flatter is never rough.
  if (normalY >= NORMAL_Y_PENALTY_THRESHOLD) return false;
  const int n = static_cast<int>(dots.size());
  const int m = static_cast<int>(std::count_if(dots.begin(), dots.end(), [](float d) { return d >= SMOOTHNESS_THRESHOLD; }));
  // One dissimilar neighbour is tolerated. Dots {0.99, 0.99, 0.5} give n = 3 and m = 2, which is
  // not rough, while {0.99, 0.5, 0.5} give m = 1 and are. With fewer than two neighbours there is
  // nothing to show smoothness, so the node counts as rough.
  return n < 2 || m < n - 1;
}

std::vector<int> SpecOpsPatrolGenerator::SampleIndices(int count, float r0, float r1) {
  if (count < MIN_PATH_POINTS) return {};
  const float r[2] = {r0, r1};
  std::vector<int> out;
  for (int i = 0; i < 2; ++i) {
    // With 25 points and zero offsets the indices are floor(7.5) = 7 and floor(17.5) = 17. Offsets
    // within 0.2 keep the first sample between 10% and 50% of the path and the second between 50%
    // and 90%; the clamp keeps the index valid for offsets beyond that.
    int index = static_cast<int>(std::floor((WAYPOINT_NORMALIZED_PATH_DISTANCES[i] + r[i]) * static_cast<float>(count)));
    out.push_back(std::clamp(index, 0, count - 1));
  }
  return out;
}

std::vector<Vector3> SpecOpsPatrolGenerator::KeepNearScenarios(const std::vector<Vector3>& in,
                                                               const std::vector<Vector3>& scenarios) {
  std::vector<Vector3> out;
  for (const Vector3& p : in)
    if (std::any_of(scenarios.begin(), scenarios.end(),
                    [&](const Vector3& s) { return (p - s).magnitude() <= MAX_SCENARIO_DISTANCE; }))
      out.push_back(p);
  return out;
}

std::vector<Vector3> SpecOpsPatrolGenerator::Thin(std::vector<Vector3> s, Type type) {
  const int count = static_cast<int>(s.size());
  // 30 samples lose 20 and keep 10; 9 samples lose 5, because the floor of 4 beats 9 / 3 = 3. Four
  // or fewer come back unchanged.
  int remove = count - std::max(count / 3, 4);
  if (remove <= 0) return s;
  Vector3 centroid;
  for (const Vector3& p : s) centroid += p;
  centroid = centroid / static_cast<float>(count);
  // The closest pair is searched afresh on each pass because the last removal may have broken it
  // up. That makes the cost roughly cubic in the number of samples.
  for (; remove > 0 && s.size() >= 2; --remove) {
    size_t bi = 0, bj = 1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < s.size(); ++i)
      for (size_t j = i + 1; j < s.size(); ++j) {
        const float d = (s[i] - s[j]).sqrMagnitude();
        if (d < best) {
          best = d;
          bi = i;
          bj = j;
        }
      }
    const float di = (s[bi] - centroid).magnitude(), dj = (s[bj] - centroid).magnitude();
    size_t drop;
    // Dropping the farther point draws infantry routes in towards the centre, while dropping the
    // nearer one keeps car and boat routes wide.
    if (type == Type::Infantry) drop = dj > di ? bj : bi;
    else drop = di < dj ? bi : bj;
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  return s;
}

std::vector<Vector3> SpecOpsPatrolGenerator::OrderLoop(const std::vector<Vector3>& s) {
  const std::vector<int> hull = ConvexHull::ComputeXZ(s);
  // An empty result makes BuildRoutes skip the type.
  if (hull.empty()) return {};
  std::vector<Vector3> loop;
  // Tracked by index and not by position, so two samples at the same spot are still each placed
  // exactly once.
  std::vector<bool> used(s.size(), false);
  for (int i : hull) {
    loop.push_back(s[static_cast<size_t>(i)]);
    used[static_cast<size_t>(i)] = true;
  }
  std::vector<size_t> rest;
  for (size_t i = 0; i < s.size(); ++i)
    if (!used[i]) rest.push_back(i);
  while (!rest.empty()) {
    size_t bestRest = 0, bestEdge = 0;
    float best = std::numeric_limits<float>::infinity();
    for (size_t r = 0; r < rest.size(); ++r)
      for (size_t e = 0; e < loop.size(); ++e) {
        // The modulo adds the closing edge from the last point back to the first. All distances
        // are measured again after each insertion, since an insertion replaces one edge with two.
        const float d = SegmentDistance(s[rest[r]], loop[e], loop[(e + 1) % loop.size()]);
        if (d < best) {
          best = d;
          bestRest = r;
          bestEdge = e;
        }
      }
    // Inserting at bestEdge + 1 puts the point between the two ends of its edge. For the closing
    // edge of a four-point loop, bestEdge is 3 and the point lands at index 4, the end.
    loop.insert(loop.begin() + static_cast<std::ptrdiff_t>(bestEdge + 1), s[rest[bestRest]]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(bestRest));
  }
  return loop;
}

std::vector<std::pair<int, int>> SpecOpsPatrolGenerator::SpawnPointPairs(int n) {
  std::vector<std::pair<int, int>> out;
  // The number of searches grows with the square of n: 4 spawn points give 6 pairs, 10 give 45.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) out.emplace_back(i, j);
  return out;
}

// ---- The generator ----

SpecOpsPatrolGenerator::SpecOpsPatrolGenerator(SpecOpsMode* owner, SearchStarter s) : mode(owner), starter(std::move(s)) {
  if (!starter) {
    // The level's navigation workers; the answer is put in the inbox for the main thread.
    starter = [](const Vector3& from, const Vector3& to, Type type,
                 std::function<void(bool, std::vector<Vector3>)> done) {
      NavWorld* world = PathfindingManager::instance ? PathfindingManager::instance->world() : nullptr;
      // Without a navigation world the search is reported as failed and not dropped, because a
      // pending count that never falls would keep the routes from being built.
      if (!world) {
        done(true, {});
        return;
      }
      PathRequest request;
      request.start = from;
      request.end = to;
      request.graphMask = PathfindingManager::GetMaskFromGraphType(type);
      // -9 has every bit set except bit 3, so tag 3 is left out for everything but boats.
      if (type != Type::Boat) request.traversableTags = TAG_MASK_NO_UNDERWATER;
      // The path's points are the nodes it crosses: the corner list of a straightened path
      // keeps only its turns, too few on open ground to sample.
      world->StartPath(request, [done](NavPath&& path) {
        std::vector<Vector3> points;
        points.reserve(path.path.size());
        for (const NavPath::Node& node : path.path) points.push_back(node.position);
        if (points.size() < path.vectorPath.size()) points = std::move(path.vectorPath);
        done(path.error, std::move(points));
      });
    };
  }
  for (Type t : {Type::Infantry, Type::Car, Type::Boat}) {
    pendingPaths[t] = 0;
    samples[t].clear();
  }
}

SpecOpsPatrolGenerator::~SpecOpsPatrolGenerator() = default;

int SpecOpsPatrolGenerator::Pending(Type type) const {
  auto it = pendingPaths.find(type);
  return it == pendingPaths.end() ? 0 : it->second;
}

void SpecOpsPatrolGenerator::TagSlopes(NavWorld& world) {
  const uint32_t tag = SlopeTag(mode ? mode->defendingTeam : 1);
  int recastMask = 0;
  // Stopping at 31 graphs keeps the shift below the sign bit of the int mask.
  for (int g = 0; g < world.GraphCount() && g < 31; ++g)
    if (NavGraph* graph = world.graph(g); graph && graph->type() == NavGraphType::Recast) recastMask |= 1 << g;
  if (recastMask == 0) return;
  struct Collected {
    NavNodeRef ref;
    Vector3 normal;
  };
  std::vector<Collected> nodes;
  std::unordered_map<long long, size_t> at;
  world.ForEachNode(recastMask, [&](NavNodeRef ref, NavNode& node) {
    // Nodes that already carry a tag of 2 or more keep it and do not count as neighbours either.
    // Slopes tagged by an earlier run are therefore left as they are.
    if (!node.isTriangle() || node.tag() >= 2) return;
    // The key packs the graph into the high 32 bits and the node index into the low 32; the
    // unsigned cast stops a negative index from spreading into the graph half. The entry is stored
    // before the push, while nodes.size() is still the index the node is about to get.
    at[(static_cast<long long>(ref.graph) << 32) | static_cast<unsigned>(ref.index)] = nodes.size();
    nodes.push_back({ref, PathfindingManager::GetNodeNormal(node)});
  });
  std::vector<NavNodeRef> toTag;
  for (const Collected& c : nodes) {
    if (c.normal.y >= NORMAL_Y_PENALTY_THRESHOLD) continue;
    NavNode* node = world.Node(c.ref);
    if (!node) continue;
    std::vector<float> dots;
    for (const NavConnection& link : node->connections()) {
      auto it = at.find((static_cast<long long>(link.target.graph) << 32) | static_cast<unsigned>(link.target.index));
      if (it == at.end()) continue;
      dots.push_back(Vector3::Dot(c.normal, nodes[it->second].normal));
    }
    if (IsRoughSlope(c.normal.y, dots)) toTag.push_back(c.ref);
  }
  // Tagged after the pass so that a node's tag does not change its neighbours' test.
  for (NavNodeRef ref : toTag)
    if (NavNode* node = world.Node(ref)) node->SetTag(tag);
}

void SpecOpsPatrolGenerator::StartSearch(const Vector3& from, const Vector3& to, Type type) {
  // Counted before the starter runs, because the starter may complete at once, as it does without
  // a navigation world.
  ++pendingPaths[type];
  ++searchesStarted;
  // The completion holds the inbox itself and not the generator, so a search that finishes after
  // the generator is destroyed still writes to live memory.
  std::shared_ptr<Inbox> box = inbox;
  starter(from, to, type, [box, type](bool error, std::vector<Vector3> points) {
    std::lock_guard<std::mutex> hold(box->lock);
    box->finished.push_back({type, error, std::move(points)});
  });
}

void SpecOpsPatrolGenerator::StartSearches() {
  const std::vector<SpawnPoint*> scenarioSpawns = [this] {
    std::vector<SpawnPoint*> out;
    if (mode)
      for (const SpecOpsScenario* s : mode->activeScenarios)
        if (s && s->spawn) out.push_back(s->spawn.get());
    return out;
  }();
  for (Type t : {Type::Infantry, Type::Car, Type::Boat}) {
    pendingPaths[t] = 0;
    samples[t].clear();
    // The cast relies on both enumerations numbering the movement types alike.
    const auto graphs = SpawnPointNeighborManager::GetSortedConnectionGraphsByNavmesh(static_cast<SpawnPoint::MoveType>(t));
    for (const SpawnPointConnectionGraph& graph : graphs) {
      // Only the first graph in the sorted order that contains a scenario's spawn point is
      // searched; the break below ends the type there.
      if (std::none_of(scenarioSpawns.begin(), scenarioSpawns.end(), [&](const SpawnPoint* p) { return graph.Contains(p); }))
        continue;
      for (const auto& [i, j] : SpawnPointPairs(static_cast<int>(graph.spawns.size()))) {
        const SpawnPoint* a = graph.spawns[static_cast<size_t>(i)].get();
        const SpawnPoint* b = graph.spawns[static_cast<size_t>(j)].get();
        if (a && b) StartSearch(a->transform()->position(), b->transform()->position(), t);
      }
      break;
    }
  }
}

bool SpecOpsPatrolGenerator::NonePending() const {
  return Pending(Type::Boat) <= 0 && Pending(Type::Car) <= 0 && Pending(Type::Infantry) < 1;
}

void SpecOpsPatrolGenerator::DeliverFinishedSearches() {
  std::vector<Finished> done;
  {
    std::lock_guard<std::mutex> hold(inbox->lock);
    // Swapping the list out keeps the lock short, so workers can go on delivering while the paths
    // are sampled.
    done.swap(inbox->finished);
  }
  for (Finished& f : done) {
    // Failed searches are counted down too; they just add no samples.
    --pendingPaths[f.type];
    if (!f.error) {
      const float r0 = Random::Range(-WAYPOINT_NORMALIZED_PATH_DISTANCE_RANDOM, WAYPOINT_NORMALIZED_PATH_DISTANCE_RANDOM);
      const float r1 = Random::Range(-WAYPOINT_NORMALIZED_PATH_DISTANCE_RANDOM, WAYPOINT_NORMALIZED_PATH_DISTANCE_RANDOM);
      for (int index : SampleIndices(static_cast<int>(f.points.size()), r0, r1))
        samples[f.type].push_back(f.points[static_cast<size_t>(index)]);
    }
    // Tested after the result has been sampled, so the last path still contributes to the routes.
    // If no search was ever started the loop has nothing to go through and this is never reached,
    // which callers can tell from AnySearchStarted.
    if (!routesBuilt && NonePending()) BuildRoutes();
  }
}

void SpecOpsPatrolGenerator::BuildRoutes() {
  routesBuilt = true;
  const std::vector<Vector3> scenarios = ScenarioPoints(mode);
  for (Type t : {Type::Infantry, Type::Car, Type::Boat}) {
    std::vector<Vector3> kept = KeepNearScenarios(samples[t], scenarios);
    // With no active scenarios nothing is near one, so no route is registered.
    if (kept.empty()) continue;
    kept = Thin(std::move(kept), t);
    std::vector<Vector3> loop = OrderLoop(kept);
    if (loop.size() > 1 && mode) mode->RegisterPatrol(t, loop);
  }
}

}  // namespace fp
