/*
 * Gives scripts their physics, navigation-node and water queries: the AddMembers overloads fill
 * the script types with small functions that unwrap the proxies, ask the engine and wrap the
 * answer. Single-hit queries go through HitOrNil and multi-hit ones through Hits, so a miss is nil
 * in the first case and an empty list in the second. Node lookups start from Nav() and find
 * nothing when it yields null. A node value handed to a script holds a reference and a copied
 * position; RandomPointOnSurface looks the reference up again on each call.
 */
#include "scripting/proxies/world_query_members.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/pathfinding_manager.h"
#include "engine/math/random.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "world/water_level.h"

namespace fp {

namespace {

using V = Vector3Proxy;
using Q = QuaternionProxy;
using HitProxy = RaycastHitProxy;

// A hit, or nil for none.
std::optional<HitProxy> HitOrNil(bool hit, const RaycastHit& h) {
  // Callers fill h in the first argument of the very call that passes it here. That works because
  // h is a reference and both arguments are evaluated before this body runs; after a miss h is not
  // looked at.
  if (!hit) return std::nullopt;
  return HitProxy(ScriptRaycastHit(h));
}

// Wraps the hits in the order the engine returned them; nothing is sorted or dropped here.
std::vector<HitProxy> Hits(const std::vector<RaycastHit>& hits) {
  std::vector<HitProxy> out;
  for (const RaycastHit& h : hits) out.emplace_back(ScriptRaycastHit(h));
  return out;
}

// The navigation library the AI uses; none outside a match.
NavWorld* Nav() {
  // Fetched anew on each call, so no pointer to a world is kept from one query to the next.
  PathfindingManager* m = PathfindingManager::instance.get();
  return m ? m->world() : nullptr;
}

// A graph's movement kind by the first letter of its name: "B" boat, "C" car, else infantry.
int GraphKind(const NavGraph& g) {
  // Only a capital first letter counts: "Boat" gives 2 and "Car" gives 1, while "boat" and an
  // empty name give 0.
  const std::string& name = g.name();
  if (!name.empty() && name[0] == 'B') return 2;
  if (!name.empty() && name[0] == 'C') return 1;
  return 0;
}

// Node tag 3 marks nodes under water.
constexpr uint32_t UNDER_WATER_TAG = 3;

// Every live node of the graphs of that kind, in the library's order, under-water ones only
// when asked for.
template <class F>
void WalkNodes(int type, bool underWater, F&& visit) {
  NavWorld* world = Nav();
  if (!world) return;
  for (int i = 0; i < world->GraphCount(); ++i) {
    const NavGraph* g = world->graph(i);
    // The kind must match exactly, so a type other than 0, 1 or 2 visits nothing.
    if (!g || GraphKind(*g) != type) continue;
    const std::vector<NavNode>& nodes = g->nodes();
    for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
      const NavNode& node = nodes[static_cast<std::size_t>(n)];
      if (node.removed() || (node.tag() == UNDER_WATER_TAG && !underWater)) continue;
      // The reference pairs the graph index with the node index. Both must count the skipped
      // graphs and removed nodes too, because NavWorld::Node is later given this pair to find the
      // node again.
      visit(NavNodeRef{i, n}, node);
    }
  }
}

std::vector<WPathfindingNodeProxy> FindNodes(const Vector3& center, float radius, int type, bool underWater) {
  std::vector<WPathfindingNodeProxy> out;
  WalkNodes(type, underWater, [&](NavNodeRef ref, const NavNode& node) {
    // The comparison is strict: with radius 5 a node at distance 5 is left out, and radius 0 finds
    // nothing.
    if (Vector3::Distance(node.position(), center) < radius) out.emplace_back(WPathfindingNode{ref, node.position()});
  });
  return out;
}

// The strictly nearest node (the first of equals), or nil when none qualifies.
std::optional<WPathfindingNodeProxy> Nearest(const Vector3& position, int type, bool underWater) {
  // Starts at the largest finite float, so the first node at a smaller distance is taken; found
  // stays empty when no node passes the filter.
  float best = 3.4028235e38f;
  std::optional<WPathfindingNodeProxy> found;
  WalkNodes(type, underWater, [&](NavNodeRef ref, const NavNode& node) {
    const float d = Vector3::Distance(node.position(), position);
    if (d < best) {
      best = d;
      found.emplace(WPathfindingNode{ref, node.position()});
    }
  });
  return found;
}

}  // namespace

// Every query takes the RaycastTarget value as its layer mask, unchanged, and leaves triggers to
// the physics engine's global setting.
void AddMembers(LuaTypeBuilder<FP_PROXY("Physics")>& t, const LuaState&) {
  t.StaticProperty("gravity", [] { return V(Physics::gravity()); }, [](const V& g) { Physics::SetGravity(g.value()); });
  t.Static("Raycast", [](const RayProxy& ray, float range, int mask) {
    RaycastHit h;
    return HitOrNil(Physics::Raycast(ray.value(), h, range, mask), h);
  }, {"ray", "range", "target"});
  t.Static("RaycastAll", [](const RayProxy& ray, float range, int mask) { return Hits(Physics::RaycastAll(ray.value(), range, mask)); },
           {"ray", "range", "target"});
  t.Static("Linecast", [](const V& start, const V& end, int mask) {
    RaycastHit h;
    return HitOrNil(Physics::Linecast(start.value(), end.value(), h, mask), h);
  }, {"start", "end", "target"});
  // Scripts give radius, then range; the engine call has the hit between the two. Both are floats,
  // so swapping them would still compile.
  t.Static("Spherecast", [](const RayProxy& ray, float radius, float range, int mask) {
    RaycastHit h;
    return HitOrNil(Physics::SphereCast(ray.value(), radius, h, range, mask), h);
  }, {"ray", "radius", "range", "target"});
  t.Static("SpherecastAll", [](const RayProxy& ray, float radius, float range, int mask) {
    return Hits(Physics::SphereCastAll(ray.value(), radius, range, mask));
  }, {"ray", "radius", "range", "target"});
  t.Static("CheckBox", [](const V& center, const V& halfExtents, const Q& orientation, int mask) {
    return Physics::CheckBox(center.value(), halfExtents.value(), orientation.value(), mask);
  }, {"center", "halfExtents", "orientation", "target"});
  t.Static("OverlapBox", [](const V& center, const V& halfExtents, const Q& orientation, int mask) {
    return Physics::OverlapBox(center.value(), halfExtents.value(), orientation.value(), mask);
  }, {"center", "halfExtents", "orientation", "target"});
  t.Static("CheckCapsule", [](const V& start, const V& end, float radius, int mask) {
    return Physics::CheckCapsule(start.value(), end.value(), radius, mask);
  }, {"start", "end", "radius", "target"});
  t.Static("OverlapCapsule", [](const V& start, const V& end, float radius, int mask) {
    return Physics::OverlapCapsule(start.value(), end.value(), radius, mask);
  }, {"start", "end", "radius", "target"});
  t.Static("CheckSphere", [](const V& position, float radius, int mask) { return Physics::CheckSphere(position.value(), radius, mask); },
           {"position", "radius", "target"});
  t.Static("OverlapSphere", [](const V& position, float radius, int mask) {
    return Physics::OverlapSphere(position.value(), radius, mask);
  }, {"position", "radius", "target"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("Pathfinding")>& t, const LuaState& lua) {
  using P = FP_PROXY("Pathfinding");
  t.Static("FindNodes", [](const V& center, float radius, int type, bool underWater) {
    return FindNodes(center.value(), radius, type, underWater);
  }, {"center", "radius", "type", "underWater"});
  // The short form fixes the kind at 0 (infantry) and leaves out under-water nodes.
  t.Static("FindNodes", [](const V& center, float radius) { return FindNodes(center.value(), radius, 0, false); }, {"center", "radius"});
  t.Static("FindNearestNode", [](const V& position, int type, bool underWater) { return Nearest(position.value(), type, underWater); },
           {"position", "type", "underWater"});
  // Each graph's own nearest node, whatever its kind and tag; the strictly nearest wins.
  t.Static("FindNearestNode", [](const V& position) {
    std::optional<WPathfindingNodeProxy> found;
    NavWorld* world = Nav();
    if (!world) return found;
    float best = 3.4028235e38f;
    // The mask below is built by shifting a signed int, so the loop stops at bit 30; graphs from
    // index 31 on are not searched.
    for (int i = 0; i < world->GraphCount() && i < 31; ++i) {
      if (!world->graph(i)) continue;
      NavNearestConstraint c;
      // A mask with one bit, such as 4 for graph 2, limits the lookup to that graph, so each graph
      // puts up one candidate of its own.
      c.graphMask = 1 << i;
      NavNearest n = world->GetNearest(position.value(), c);
      // An empty result, or a reference that resolves to no node, passes this graph over.
      const NavNode* node = n ? world->Node(n.node) : nullptr;
      if (!node) continue;
      // Candidates are compared by the distance to the node's position, the same measure Nearest
      // uses; on a tie the graph with the lower index keeps its place.
      const float d = Vector3::Distance(node->position(), position.value());
      if (d < best) {
        best = d;
        found.emplace(WPathfindingNode{n.node, node->position()});
      }
    }
    return found;
  }, {"position"});
  AddNilFallback<P>(lua, lua_detail::MemberKind::Static, "FindNodes", {{"center"}});
  AddNilFallback<P>(lua, lua_detail::MemberKind::Static, "FindNearestNode", {{"position"}});
}

void AddMembers(LuaTypeBuilder<WPathfindingNodeProxy>& t, const LuaState&) {
  using N = WPathfindingNodeProxy;
  // Reads the copy stored in the value, so it needs no navigation world and still answers once the
  // node is gone, unlike RandomPointOnSurface.
  t.Property("position", [](const N& n) { return V(n.node().position); });
  // A random point on the node's surface (a point node: its position).
  t.Method("RandomPointOnSurface", [](const N& n) {
    NavWorld* world = Nav();
    // The reference is resolved now, not when the value was made. No world and no node both end in
    // the exception below, which the script sees as an error instead of a nil.
    const NavNode* node = world ? world->Node(n.node().node) : nullptr;
    if (!node) throw std::runtime_error("the navigation node is gone");
    if (!node->isTriangle()) return V(node->position());
    return V(node->RandomPointOnSurface(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f)));
  });
  t.Meta(LuaMark::ToString, [](const N& n) { return n.ToString(); }, {"self"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("Water")>& t, const LuaState&) {
  t.Static("IsInWater", [](const V& p) { return WaterLevel::IsInWater(p.value()); }, {"position"});
  // The depth below the surface, -1 for a point out of the water.
  t.Static("GetWaterDepth", [](const V& p) {
    // The result is spelled out for both cases, so a dry point gives -1 whatever the call left in
    // depth.
    float depth = -1.0f;
    return WaterLevel::IsInWater(p.value(), depth) ? depth : -1.0f;
  }, {"position"});
  t.Static("GetWaterLevel", [] { return WaterLevel::GetHeight(); });
  t.Static("SetWaterLevel", [](float height) {
    // Without a water level instance the assignment is dropped silently.
    if (WaterLevel* w = WaterLevel::instance.get()) w->height = height;
  }, {"height"});
  // Takes no target mask, unlike the physics queries: only the water itself is tested. A miss is
  // nil.
  t.Static("Raycast", [](const RayProxy& ray, float range) {
    RaycastHit h;
    return HitOrNil(WaterLevel::Raycast(ray.value(), h, range), h);
  }, {"ray", "range"});
}

}  // namespace fp
