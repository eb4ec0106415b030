/*
 * Bridges gaps between navigation meshes with a pair of nodes per link on a shared point graph. An
 * enabled link joins the active pathfinder's world as a modifier; a scan gives it nodes, and later
 * graph updates refresh their places and connections. A static map from graph and node index to
 * link decides who owns a node, and a static list of registered links lets RebuildAll restore
 * them. Node references can outlive their nodes, so ownership is tested before connections are
 * changed.
 */
#include "actors/pathfinding_link.h"

#include <algorithm>
#include <cmath>

#include "actors/nav_graph_masks.h"
#include "engine/nav/seeker.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"

namespace fp {
namespace {

// The product is clamped before the cast because converting a double outside the uint32_t range is
// undefined; a negative factor therefore costs 0.
uint32_t Cost(float factor, const Vector3& a, const Vector3& b) {
  double c = std::round(static_cast<double>(factor) * Vector3::Distance(a, b) * NAV_INT_PRECISION);
  return static_cast<uint32_t>(std::clamp(c, 0.0, 4294967295.0));
}

// Takes the first point graph whatever its name, so links share one. Without create, a world that
// has none yields null.
PointGraph* LinkGraph(NavWorld& world, bool create) {
  for (int i = 0; i < world.GraphCount(); ++i)
    if (NavGraph* g = world.graph(i); g && g->type() == NavGraphType::Point) return static_cast<PointGraph*>(g);
  return create ? &world.AddPointGraph(PathfindingLink::LINK_GRAPH_NAME) : nullptr;
}

}  // namespace

std::map<std::pair<int, int>, Ref<PathfindingLink>>& PathfindingLink::reference() {
  static std::map<std::pair<int, int>, Ref<PathfindingLink>> map;
  return map;
}

std::vector<Ref<PathfindingLink>>& PathfindingLink::active() {
  static std::vector<Ref<PathfindingLink>> list;
  return list;
}

void PathfindingLink::ForgetAll() {
  reference().clear();
  active().clear();
}

Transform* PathfindingLink::StartTransform() const { return transform(); }
Vector3 PathfindingLink::MeEndPosition() const { return end ? end->position() : Vector3(); }
void PathfindingLink::SetMeEndPosition(const Vector3& p) {
  if (end) end->SetPosition(p);
}
Vector3 PathfindingLink::StartPosition() const { return transform()->position(); }
Vector3 PathfindingLink::EndPosition() const { return end ? end->position() : Vector3(); }
bool PathfindingLink::IsOk() const { return StartTransform() != nullptr && EndTransform() != nullptr; }

PathfindingLink* PathfindingLink::GetNodeLink(NavNodeRef node) {
  auto it = reference().find({node.graph, node.index});
  return it == reference().end() ? nullptr : it->second.get();
}

bool PathfindingLink::Owns(NavWorld& world, NavNodeRef node) const {
  NavNode* n = node ? world.Node(node) : nullptr;
  return n && !n->removed() && GetNodeLink(node) == this;
}

// Repeated calls are harmless because pathfinder_ marks a link as registered. With no active
// pathfinder nothing is stored, so a later call can still succeed.
void PathfindingLink::RegisterModifier() {
  if (pathfinder_ || !isActiveAndEnabled()) return;
  Pathfinder* pf = Pathfinder::active();
  if (!pf) return;
  pathfinder_ = pf;
  pf->world().AddModifier(this);
  auto& list = active();
  if (std::find(list.begin(), list.end(), Ref<PathfindingLink>(this)) == list.end()) list.emplace_back(this);
}

void PathfindingLink::OnEnable() { RegisterModifier(); }
void PathfindingLink::Start() { RegisterModifier(); }

void PathfindingLink::OnDisable() {
  // Sends a link that is enabled again through InternalOnPostScan on the next graph update, not
  // straight to Apply.
  postScanCalled = false;
  auto& list = active();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<PathfindingLink>& r) { return !r || r.get() == this; }),
             list.end());
  Pathfinder* pf = pathfinder_.get();
  pathfinder_.reset();
  if (!pf) return;
  NavWorld& w = pf->world();
  w.RemoveModifier(this);
  // Owns looks in the map, so both answers must be taken before the entries are erased; afterwards
  // they would be false and the connections would stay.
  bool ownStart = Owns(w, startNode), ownEnd = Owns(w, endNode);
  reference().erase({startNode.graph, startNode.index});
  reference().erase({endNode.graph, endNode.index});
  if (!ownStart || !ownEnd) return;
  w.RemoveConnection(startNode, endNode);
  w.RemoveConnection(endNode, startNode);
  if (connectedNode1 && connectedNode2) {
    w.RemoveConnection(startNode, connectedNode1);
    w.RemoveConnection(connectedNode1, startNode);
    w.RemoveConnection(endNode, connectedNode2);
    w.RemoveConnection(connectedNode2, endNode);
  }
}

void PathfindingLink::OnGraphsUpdated(NavWorld& world) {
  if (world.isScanning()) return;
  // An emptied reference makes Apply search for a new nearest node.
  if (connectedNode1 && !world.Node(connectedNode1)) connectedNode1 = {};
  if (connectedNode2 && !world.Node(connectedNode2)) connectedNode2 = {};
  if (postScanCalled) Apply(world, false);
  else InternalOnPostScan(world);
}

void PathfindingLink::InternalOnPostScan(NavWorld& world) {
  if (!IsOk()) return;
  PointGraph* graph = LinkGraph(world, true);
  // Keeps a node this link still owns; otherwise drops the stale reference and creates a node at
  // the given place.
  auto renew = [&](NavNodeRef& node, const Vector3& at) {
    if (node && !Owns(world, node)) {
      // The index may now belong to another link, whose entry must survive.
      if (GetNodeLink(node) == this) reference().erase({node.graph, node.index});
      node = {};
    }
    if (!node) {
      node = world.AddNode(*graph, at);
      // Apply refuses nodes that are not in the map, so the entry has to exist before it runs.
      reference()[{node.graph, node.index}] = Ref<PathfindingLink>(this);
      if (NavNode* n = world.Node(node)) OnNodeCreated(*n);
    }
  };
  renew(startNode, StartPosition());
  renew(endNode, EndPosition());
  // The mesh nodes found earlier may not belong to the new scan, so both are searched again.
  connectedNode1 = connectedNode2 = {};
  if (startNode && endNode) {
    postScanCalled = true;
    Apply(world, true);
  } else {
    startNode = endNode = {};
  }
}

void PathfindingLink::Apply(NavWorld& world, bool forceNewCheck) {
  if (!Owns(world, startNode) || !Owns(world, endNode)) return;
  NavNearestConstraint c;
  c.graphMask = NavGraphMasks::ForType(type);
  c.walkableOnly = false;
  Vector3 a = StartPosition(), b = EndPosition();
  // The ends may have moved since the last update, so nodes and costs both follow the current
  // positions.
  world.MoveNode(startNode, a);
  world.MoveNode(endNode, b);
  world.ClearConnections(startNode);
  world.ClearConnections(endNode);
  uint32_t length = Cost(costFactor, a, b);
  world.AddConnection(startNode, endNode, length);
  world.AddConnection(endNode, startNode, length);
  // An ordinary update reuses the mesh nodes and clamped points already found; the search runs
  // only when one is missing or the caller forces it.
  if (!connectedNode1 || !connectedNode2 || forceNewCheck) {
    // A zero mask means no graph is scanned for this movement type, so the search is skipped and
    // counts as finding nothing.
    NavNearest n1 = c.graphMask ? world.GetNearest(a, c) : NavNearest{};
    NavNearest n2 = c.graphMask ? world.GetNearest(b, c) : NavNearest{};
    connectedNode1 = n1.node;
    clamped1 = n1.position;
    connectedNode2 = n2.node;
    clamped2 = n2.position;
    // Unless both ends found a mesh node, the link nodes stay joined only to each other.
    if (!n1 || !n2) return;
  }
  // A one-way link gets just the mesh-to-start and end-to-mesh connections. The start and end
  // nodes are joined both ways regardless, but a path cannot enter from the mesh at the end or
  // leave to it at the start.
  world.AddConnection(connectedNode1, startNode, Cost(costFactor, clamped1, a));
  if (!oneWay) {
    world.AddConnection(connectedNode2, endNode, Cost(costFactor, clamped2, b));
    world.AddConnection(startNode, connectedNode1, Cost(costFactor, clamped1, a));
  }
  world.AddConnection(endNode, connectedNode2, Cost(costFactor, clamped2, b));
}

void PathfindingLink::RebuildAll(NavWorld& world) {
  if (PointGraph* graph = LinkGraph(world, false)) {
    // Nodes are collected first so that none is removed while the graph is being walked.
    std::vector<NavNodeRef> nodes;
    world.ForEachNode(1 << (graph->index() % 32), [&](NavNodeRef ref, NavNode&) { nodes.push_back(ref); });
    for (NavNodeRef r : nodes) world.RemoveNode(r);
  }
  for (const Ref<PathfindingLink>& r : std::vector<Ref<PathfindingLink>>(active()))
    if (PathfindingLink* link = r.get()) {
      // Clearing the references makes each link create fresh nodes without testing indices that
      // belonged to the replaced graphs.
      link->startNode = link->endNode = {};
      link->InternalOnPostScan(world);
    }
  // Runs after the last link so that the fill takes in all the new connections.
  world.FloodFill();
}

namespace {
// The run's reset forgets the links of the scenes it destroyed.
const bool kPathfindingLinkReset = RunReset::Add("PathfindingLink", [] {
  PathfindingLink::ForgetAll();
});
}  // namespace

}  // namespace fp
