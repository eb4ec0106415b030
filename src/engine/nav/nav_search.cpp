// A* over the nodes of all graphs, then a funnel through the shared edges for the vector path.
// Costs are integers, 1000 units per metre: a step through a shared edge costs the distance from
// where the walk entered the node to where a straight walk on towards the goal crosses that edge,
// so the search prices the corridor close to the length the funnel will walk; other connections
// cost their own length. Entering a node adds its penalty and its tag's penalty; reaching the goal
// node adds the way to the goal.
#include <algorithm>
#include <cmath>

#include "engine/nav/nav_world_impl.h"

namespace fp {

namespace {

// Per-thread search scratch, indexed by flat node id; `stamp` tells this search's entries apart.
struct SearchContext {
  std::vector<uint32_t> stamp;
  std::vector<uint64_t> g;
  std::vector<int> parent;
  std::vector<uint8_t> closed;
  std::vector<Vector3> entry;  // where the best walk found so far enters the node
  std::vector<std::pair<uint64_t, int>> heap;
  uint32_t current = 0;
  void Begin(int total) {
    if (static_cast<int>(stamp.size()) < total) {
      stamp.resize(total, 0);
      g.resize(total);
      parent.resize(total);
      closed.resize(total);
      entry.resize(total);
    }
    if (++current == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      current = 1;
    }
    heap.clear();
  }
};

thread_local SearchContext tlsContext;

float Area2(const Vector3& a, const Vector3& b, const Vector3& c) {
  return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

bool Near(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-6f; }

// Where a walk from `from` towards `goal` crosses the edge l-r, seen from above; clamped into the
// edge (kept off its very ends). Prices the step as the walk would take it, not through the
// middle of a long edge.
Vector3 CrossingPoint(const Vector3& l, const Vector3& r, const Vector3& from, const Vector3& goal) {
  float ex = r.x - l.x, ez = r.z - l.z, dx = goal.x - from.x, dz = goal.z - from.z;
  float den = dx * ez - dz * ex;
  float t = 0.5f;
  if (std::fabs(den) > 1e-9f) t = (dx * (l.z - from.z) - dz * (l.x - from.x)) / -den;
  t = std::clamp(t, 0.1f, 0.9f);
  return l + (r - l) * t;
}

// Simple funnel: portals are (left, right) as seen when walking; the first and last are the
// start and end points.
void StringPull(const std::vector<std::pair<Vector3, Vector3>>& portals, std::vector<Vector3>& out) {
  if (portals.empty()) return;
  Vector3 apex = portals[0].first, pl = portals[0].first, pr = portals[0].second;
  int ai = 0, li = 0, ri = 0;
  out.push_back(apex);
  for (int i = 1; i < static_cast<int>(portals.size()); ++i) {
    const Vector3& l = portals[i].first;
    const Vector3& r = portals[i].second;
    if (Area2(apex, pr, r) >= 0) {
      if (Near(apex, pr) || Area2(apex, pl, r) < 0) {
        pr = r;
        ri = i;
      } else {
        apex = pl;
        ai = li;
        if (!Near(out.back(), apex)) out.push_back(apex);
        pl = pr = apex;
        li = ri = ai;
        i = ai;
        continue;
      }
    }
    if (Area2(apex, pl, l) <= 0) {
      if (Near(apex, pl) || Area2(apex, pr, l) > 0) {
        pl = l;
        li = i;
      } else {
        apex = pr;
        ai = ri;
        if (!Near(out.back(), apex)) out.push_back(apex);
        pl = pr = apex;
        li = ri = ai;
        i = ai;
        continue;
      }
    }
  }
  const Vector3& end = portals.back().first;
  if (!Near(out.back(), end)) out.push_back(end);
}

}  // namespace

NavPath NavWorld::FindPath(const PathRequest& req) const {
  std::shared_lock lock(impl_->structure);
  NavPath path;
  path.originalStartPoint = req.start;
  path.originalEndPoint = req.end;
  NavNearestConstraint c;
  c.graphMask = req.graphMask;
  c.tagMask = req.traversableTags;
  NavNearest s = GetNearest(req.start, c);
  NavNearest e = GetNearest(req.end, c);
  if (!s || !e) {
    path.errorLog = !s ? "No walkable node near the start point" : "No walkable node near the end point";
    return path;
  }
  const Impl& im = *impl_;
  auto flat = [&](NavNodeRef r) { return im.graphOffset[r.graph] + r.index; };
  auto refOf = [&](int id) {
    int g = static_cast<int>(std::upper_bound(im.graphOffset.begin(), im.graphOffset.end(), id) - im.graphOffset.begin()) - 1;
    // Empty graphs share an offset with the next one: step forward to the graph that holds id.
    while (g + 1 < static_cast<int>(im.graphOffset.size()) && im.graphOffset[g + 1] <= id) ++g;
    return NavNodeRef{g, id - im.graphOffset[g]};
  };
  auto nodeAt = [&](NavNodeRef r) -> const NavNode& { return im.graphs[r.graph]->nodes_[r.index]; };

  auto endPoint = [&](PathEndMode mode, const Vector3& requested, const NavNearest& nn) {
    switch (mode) {
      case PathEndMode::Original: return requested;
      case PathEndMode::NodeCenter: return nodeAt(nn.node).position();
      default: return nn.position;
    }
  };
  Vector3 startPoint = endPoint(req.startMode, req.start, s);
  Vector3 goalPoint = endPoint(req.endMode, req.end, e);

  SearchContext& ctx = tlsContext;
  ctx.Begin(im.totalNodes);
  auto length = [](const Vector3& a, const Vector3& b) {
    return static_cast<uint64_t>(Vector3::Distance(a, b) * NAV_INT_PRECISION);
  };
  int startId = flat(s.node), goalId = flat(e.node);
  ctx.stamp[startId] = ctx.current;
  ctx.g[startId] = 0;
  ctx.parent[startId] = -1;
  ctx.closed[startId] = 0;
  ctx.entry[startId] = startPoint;
  auto cmp = [](const std::pair<uint64_t, int>& a, const std::pair<uint64_t, int>& b) { return a.first > b.first; };
  ctx.heap.push_back({length(startPoint, goalPoint), startId});
  bool found = false;
  while (!ctx.heap.empty()) {
    std::pop_heap(ctx.heap.begin(), ctx.heap.end(), cmp);
    int id = ctx.heap.back().second;
    ctx.heap.pop_back();
    if (ctx.closed[id]) continue;
    ctx.closed[id] = 1;
    if (id == goalId) {
      found = true;
      break;
    }
    NavNodeRef ref = refOf(id);
    const NavNode& n = nodeAt(ref);
    uint64_t gBase = ctx.g[id];
    const Vector3 from = ctx.entry[id];
    for (const NavConnection& conn : n.connections_) {
      const NavNodeRef t = conn.target;
      if (t.graph < 0 || t.graph >= static_cast<int>(im.graphs.size()) || !im.graphs[t.graph]) continue;
      const auto& tn = im.graphs[t.graph]->nodes_;
      if (t.index < 0 || t.index >= static_cast<int>(tn.size())) continue;
      const NavNode& m = tn[t.index];
      if (m.removed_ || !m.walkable()) continue;
      uint32_t tag = m.tag();
      if (!(req.traversableTags & (1 << tag))) continue;
      int tid = im.graphOffset[t.graph] + t.index;
      Vector3 at = conn.hasPortal ? CrossingPoint(conn.portalLeft, conn.portalRight, from, goalPoint) : m.position();
      uint64_t walk = conn.hasPortal ? length(from, at) : conn.cost;
      if (tid == goalId) walk += length(at, goalPoint);
      int64_t step = static_cast<int64_t>(walk) + m.penalty() + req.tagPenalties[tag];
      uint64_t ng = gBase + static_cast<uint64_t>(std::max<int64_t>(0, step));
      if (ctx.stamp[tid] == ctx.current) {
        if (ctx.closed[tid] || ng >= ctx.g[tid]) continue;
      } else {
        ctx.stamp[tid] = ctx.current;
        ctx.closed[tid] = 0;
      }
      ctx.g[tid] = ng;
      ctx.parent[tid] = id;
      ctx.entry[tid] = at;
      ctx.heap.push_back({ng + (tid == goalId ? 0 : length(at, goalPoint)), tid});
      std::push_heap(ctx.heap.begin(), ctx.heap.end(), cmp);
    }
  }
  if (!found) {
    path.errorLog = "No path between the start and the end node";
    return path;
  }
  std::vector<int> ids;
  for (int id = goalId; id != -1; id = ctx.parent[id]) ids.push_back(id);
  std::reverse(ids.begin(), ids.end());
  path.totalCost = ctx.g[goalId];
  path.path.reserve(ids.size());
  for (int id : ids) {
    NavNodeRef r = refOf(id);
    const NavNode& n = nodeAt(r);
    path.path.push_back({r, n.tag(), n.position()});
  }

  // Portals: shared edges oriented left/right of the walking direction; point nodes pin the path.
  std::vector<std::pair<Vector3, Vector3>> portals;
  portals.reserve(ids.size() + 2);
  portals.push_back({startPoint, startPoint});
  for (size_t i = 0; i < path.path.size(); ++i) {
    const NavNode& n = nodeAt(path.path[i].node);
    if (!n.isTriangle() && i > 0 && i + 1 < path.path.size()) portals.push_back({n.position(), n.position()});
    if (i + 1 == path.path.size()) break;
    const NavConnection* link = nullptr;
    for (const NavConnection& conn : n.connections_)
      if (conn.target == path.path[i + 1].node) {
        link = &conn;
        break;
      }
    if (!link || !link->hasPortal) continue;
    const NavNode& next = nodeAt(path.path[i + 1].node);
    Vector3 dir = next.position() - n.position();
    Vector3 a = link->portalLeft, b = link->portalRight;
    // a is on the left when it lies left of the walking direction.
    float side = dir.x * (a.z - n.position().z) - dir.z * (a.x - n.position().x);
    float sideB = dir.x * (b.z - n.position().z) - dir.z * (b.x - n.position().x);
    if (side < sideB) std::swap(a, b);
    portals.push_back({a, b});
  }
  portals.push_back({goalPoint, goalPoint});
  StringPull(portals, path.vectorPath);
  if (path.vectorPath.size() == 1) path.vectorPath.push_back(goalPoint);
  path.error = false;
  return path;
}

void NavWorld::StartPath(PathRequest request, std::function<void(NavPath&&)> onDone) {
  if (impl_->threadCount == 0) {
    NavPath p = FindPath(request);
    if (onDone) onDone(std::move(p));
    return;
  }
  {
    std::lock_guard lock(impl_->queueMutex);
    impl_->queue.push_back({std::move(request), std::move(onDone)});
  }
  impl_->queueCv.notify_one();
}

void NavWorld::WaitForIdle() {
  std::unique_lock lock(impl_->queueMutex);
  impl_->idleCv.wait(lock, [&] { return impl_->queue.empty() && impl_->busy == 0; });
}

void NavWorld::Impl::WorkerLoop(NavWorld* world) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(queueMutex);
      queueCv.wait(lock, [&] { return stopping || !queue.empty(); });
      if (stopping) return;
      job = std::move(queue.front());
      queue.pop_front();
      ++busy;
    }
    NavPath p;
    try {
      p = world->FindPath(job.request);
    } catch (const std::exception& ex) {
      p = NavPath{};
      p.errorLog = std::string("The path search failed: ") + ex.what();
    } catch (...) {
      p = NavPath{};
      p.errorLog = "The path search failed with an unknown error";
    }
    try {
      if (job.onDone) job.onDone(std::move(p));
    } catch (...) {
      // A failing completion must not end the worker; the caller's own handler reports it.
    }
    {
      std::lock_guard lock(queueMutex);
      --busy;
      if (queue.empty() && busy == 0) idleCv.notify_all();
    }
  }
}

}  // namespace fp
