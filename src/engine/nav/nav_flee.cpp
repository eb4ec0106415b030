// Flee paths: a best-first walk outward from the start picks where to flee to, then the ordinary
// search finds the path there.
#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_map>

#include "engine/nav/nav_world_impl.h"

namespace fp {

NavNearest NavWorld::FindFleeGoal(const FleeRequest& req) const {
  {
    std::shared_lock lock(impl_->structure);
    NavNearestConstraint c;
    c.graphMask = req.graphMask;
    c.tagMask = req.traversableTags;
    NavNearest s = GetNearest(req.start, c);
    if (!s) return {};
    // The spread: a reproducible share of `spread` from the request's seed.
    uint32_t x = req.seed * 2654435761u + 0x9E3779B9u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    const uint64_t targetLength =
        static_cast<uint64_t>(std::max(0, req.searchLength)) + (req.spread > 0 ? x % static_cast<uint32_t>(req.spread + 1) : 0);
    Vector3 away = req.start - req.avoid;
    away.y = 0;
    away = away.sqrMagnitude() > 1e-8f ? away.normalized() : Vector3(1, 0, 0);
    const Vector3 aim = req.start + away * (static_cast<float>(targetLength) / NAV_INT_PRECISION);
    auto key = [](NavNodeRef r) { return (static_cast<uint64_t>(static_cast<uint32_t>(r.graph)) << 32) | static_cast<uint32_t>(r.index); };
    auto h = [&](const NavNode& n) {
      return static_cast<uint64_t>(req.aimStrength * Vector3::Distance(n.position(), aim) * NAV_INT_PRECISION);
    };
    struct Open {
      uint64_t f, g;
      NavNodeRef node;
      bool operator<(const Open& o) const { return f > o.f; }
    };
    std::priority_queue<Open> open;
    std::unordered_map<uint64_t, uint64_t> best;
    open.push({h(*Node(s.node)), 0, s.node});
    best[key(s.node)] = 0;
    NavNodeRef goal = s.node;
    float farthest = -1;
    while (!open.empty()) {
      Open o = open.top();
      open.pop();
      if (best[key(o.node)] < o.g) continue;
      const NavNode* n = Node(o.node);
      if (!n) continue;
      if (o.g >= targetLength) {
        goal = o.node;
        break;
      }
      // Should the walk run out of nodes first, it flees to the farthest one it reached.
      float d = Vector3::Distance(n->position(), req.avoid);
      if (d > farthest) {
        farthest = d;
        goal = o.node;
      }
      for (const NavConnection& conn : n->connections()) {
        const NavNode* m = Node(conn.target);
        if (!m || m->removed() || !m->walkable() || !(req.traversableTags & (1 << m->tag()))) continue;
        int64_t step = static_cast<int64_t>(conn.cost) + m->penalty() + req.tagPenalties[m->tag()];
        uint64_t ng = o.g + static_cast<uint64_t>(std::max<int64_t>(0, step));
        auto [it, inserted] = best.try_emplace(key(conn.target), ng);
        if (!inserted) {
          if (ng >= it->second) continue;
          it->second = ng;
        }
        open.push({ng + h(*m), ng, conn.target});
      }
    }
    NavNearest out;
    out.node = goal;
    // On the end node, the point nearest the aim: as far along the flight as that node reaches.
    out.position = Node(goal)->ClosestPoint(aim);
    out.distance = Vector3::Distance(out.position, req.start);
    return out;
  }
}

uint32_t NavWorld::NextFleeSeed() { return ++impl_->fleeRequests; }

NavPath NavWorld::FindFleePath(const FleeRequest& req) const {
  NavNearest goal = FindFleeGoal(req);
  if (!goal) {
    NavPath p;
    p.originalStartPoint = req.start;
    p.errorLog = "No walkable node near the start point";
    return p;
  }
  PathRequest p;
  p.start = req.start;
  p.end = goal.position;
  p.graphMask = req.graphMask;
  p.traversableTags = req.traversableTags;
  p.tagPenalties = req.tagPenalties;
  p.endMode = PathEndMode::ClosestOnNode;
  return FindPath(p);
}

}  // namespace fp
