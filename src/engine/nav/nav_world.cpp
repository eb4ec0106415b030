/*
 * Keeps a world's list of graphs and provides node and connection edits, nearest-node lookup, box
 * updates, area fill and the start and stop of the worker threads. Structural edits take the
 * exclusive lock, which waits for running searches; those that change the number of nodes or
 * graphs also rebuild the flat id offsets that searches index by. Tags, penalties and walkability
 * change through atomics without that lock. Node and GetNearest take no lock, so code that already
 * holds it can call them.
 */
#include <algorithm>
#include <cmath>

#include "engine/nav/nav_world_impl.h"
#include "engine/runtime/log.h"

namespace fp {

bool NavBox::Contains(const Vector3& p) const {
  // Turns p into the box's own frame, where comparing each axis with the half size is enough. A
  // negative size counts as its absolute value. The test is strict: with size.x = 4 a local x of
  // 1.9 is inside and 2 is outside, and a box with a zero side contains nothing.
  Vector3 l = Quaternion::Inverse(rotation) * (p - center);
  Vector3 h = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) * 0.5f;
  return std::abs(l.x) < h.x && std::abs(l.y) < h.y && std::abs(l.z) < h.z;
}

// ---- Impl

void NavWorld::Impl::RebuildOffsets() {
  // Node counts 3, 0 and 5 give offsets 0, 3, 3 and a total of 8, so flat id 4 is node 1 of the
  // third graph. Removed nodes keep their slot and are counted. Must run under the exclusive lock
  // after a change in the number of nodes or graphs.
  graphOffset.assign(graphs.size(), 0);
  int total = 0;
  for (size_t g = 0; g < graphs.size(); ++g) {
    graphOffset[g] = total;
    total += graphs[g] ? graphs[g]->NodeCount() : 0;
  }
  totalNodes = total;
}

void NavWorld::Impl::DropConnectionsInto(int g) {
  for (auto& graph : graphs) {
    if (!graph || graph->index_ == g) continue;
    for (NavNode& n : graph->nodes_) {
      auto& c = n.connections_;
      c.erase(std::remove_if(c.begin(), c.end(), [&](const NavConnection& x) { return x.target.graph == g; }), c.end());
    }
  }
}

// ---- NavWorld

NavWorld::NavWorld(int threadCount) : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  SetThreadCount(threadCount);
}

// The workers use impl_, so they must be joined before it is destroyed.
NavWorld::~NavWorld() { impl_->StopWorkers(); }

// A negative count means one thread per hardware thread but at least 2, which also covers
// hardware_concurrency returning 0. With 0 threads StartPath searches on the calling thread.
// Changing the count cancels the searches still queued.
void NavWorld::SetThreadCount(int threadCount) {
  int n = threadCount;
  if (n < 0) n = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
  if (n == impl_->threadCount && static_cast<int>(impl_->workers.size()) == n) return;
  impl_->StopWorkers();
  impl_->threadCount = n;
  impl_->StartWorkers(n);
}

int NavWorld::threadCount() const { return impl_->threadCount; }

void NavWorld::SetGeometrySource(std::shared_ptr<const NavGeometrySource> source) { impl_->source = std::move(source); }

// The reference stays good when more graphs are added, since the list holds pointers, and ends
// with ClearGraphs or DeserializeGraphs. index_ must equal the graph's place in the list, because
// node references are built from it.
RecastGraph& NavWorld::AddRecastGraph(std::string name, const RecastGraphSettings& settings) {
  std::unique_lock lock(impl_->structure);
  auto g = std::make_unique<RecastGraph>();
  g->name_ = std::move(name);
  g->settings = settings;
  g->index_ = static_cast<int>(impl_->graphs.size());
  RecastGraph& ref = *g;
  impl_->graphs.push_back(std::move(g));
  impl_->RebuildOffsets();
  return ref;
}

PointGraph& NavWorld::AddPointGraph(std::string name) {
  std::unique_lock lock(impl_->structure);
  auto g = std::make_unique<PointGraph>();
  g->name_ = std::move(name);
  g->index_ = static_cast<int>(impl_->graphs.size());
  PointGraph& ref = *g;
  impl_->graphs.push_back(std::move(g));
  impl_->RebuildOffsets();
  return ref;
}

void NavWorld::ClearGraphs() {
  std::unique_lock lock(impl_->structure);
  impl_->graphs.clear();
  impl_->RebuildOffsets();
}

int NavWorld::GraphCount() const { return static_cast<int>(impl_->graphs.size()); }

NavGraph* NavWorld::graph(int index) const {
  if (index < 0 || index >= GraphCount()) return nullptr;
  return impl_->graphs[index].get();
}

// Returns null for a removed node as for a bad index, so callers need one test for both. The
// pointer leads into the graph's node vector, and a later AddNode to that graph can invalidate it.
NavNode* NavWorld::Node(NavNodeRef ref) const {
  NavGraph* g = graph(ref.graph);
  if (!g || ref.index < 0 || ref.index >= g->NodeCount()) return nullptr;
  NavNode* n = &g->nodes_[ref.index];
  return n->removed_ ? nullptr : n;
}

void NavWorld::ForEachNode(int graphMask, const std::function<void(NavNodeRef, NavNode&)>& fn) const {
  for (int g = 0; g < GraphCount(); ++g) {
    if (!(graphMask & (1 << (g % 32))) || !impl_->graphs[g]) continue;
    auto& nodes = impl_->graphs[g]->nodes_;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
      if (!nodes[i].removed_) fn(NavNodeRef{g, i}, nodes[i]);
  }
}

NavNodeRef NavWorld::AddNode(PointGraph& graph, const Vector3& position) {
  std::unique_lock lock(impl_->structure);
  NavNode n;
  n.position_ = position;
  graph.nodes_.push_back(n);
  impl_->RebuildOffsets();
  return NavNodeRef{graph.index_, graph.NodeCount() - 1};
}

void NavWorld::MoveNode(NavNodeRef ref, const Vector3& position) {
  std::unique_lock lock(impl_->structure);
  NavNode* n = Node(ref);
  if (!n || n->isTriangle_) return;
  n->position_ = position;
}

// Only marks the slot, so the indexes of the other nodes and the flat offsets stay valid.
void NavWorld::RemoveNode(NavNodeRef ref) {
  NavNode* n = Node(ref);
  if (!n) return;
  // Comes before the lock below: ClearConnections takes the same lock, which one thread cannot
  // take twice.
  ClearConnections(ref);
  std::unique_lock lock(impl_->structure);
  n->removed_ = true;
}

void NavWorld::AddConnection(NavNodeRef from, NavNodeRef to, uint32_t cost) {
  std::unique_lock lock(impl_->structure);
  NavNode* a = Node(from);
  if (!a || !Node(to) || from == to) return;
  // A second call for the same pair replaces the cost. A portal on the connection stays, and
  // FindPath prices such a connection by distance instead of by this cost.
  for (NavConnection& c : a->connections_)
    if (c.target == to) {
      c.cost = cost;
      return;
    }
  NavConnection c;
  c.target = to;
  c.cost = cost;
  a->connections_.push_back(c);
}

void NavWorld::RemoveConnection(NavNodeRef from, NavNodeRef to) {
  std::unique_lock lock(impl_->structure);
  NavNode* a = Node(from);
  if (!a) return;
  auto& c = a->connections_;
  c.erase(std::remove_if(c.begin(), c.end(), [&](const NavConnection& x) { return x.target == to; }), c.end());
}

void NavWorld::ClearConnections(NavNodeRef node) {
  std::unique_lock lock(impl_->structure);
  NavNode* a = Node(node);
  if (!a) return;
  // Incoming connections come from the node's neighbours (and from point graphs, which link anywhere).
  for (const NavConnection& out : a->connections_) {
    if (NavNode* b = Node(out.target)) {
      auto& c = b->connections_;
      c.erase(std::remove_if(c.begin(), c.end(), [&](const NavConnection& x) { return x.target == node; }), c.end());
    }
  }
  a->connections_.clear();
  // Sweeps all graphs, because a one-way connection into the node leaves no trace in the node's
  // own list.
  for (auto& g : impl_->graphs) {
    if (!g) continue;
    for (NavNode& n : g->nodes_) {
      auto& c = n.connections_;
      c.erase(std::remove_if(c.begin(), c.end(), [&](const NavConnection& x) { return x.target == node; }), c.end());
    }
  }
}

bool NavWorld::HasConnection(NavNodeRef from, NavNodeRef to) const {
  NavNode* a = Node(from);
  if (!a) return false;
  for (const NavConnection& c : a->connections_)
    if (c.target == to) return true;
  return false;
}

// ---- nearest node

namespace {

bool Qualifies(const NavNode& n, const NavNearestConstraint& c) {
  if (n.removed()) return false;
  if (c.walkableOnly && !n.walkable()) return false;
  return (c.tagMask & (1 << n.tag())) != 0;
}

}  // namespace

static void NearestInRecast(const RecastGraph& g, const std::vector<NavNode>& nodes, const Vector3& p,
                            const NavNearestConstraint& c, NavNearest& best, int graphIndex, int gridW, int gridH,
                            const Vector3& gridMin, float cell, const std::vector<int>& start,
                            const std::vector<int>& items) {
  (void)g;
  if (gridW == 0) return;
  int cx = std::clamp(static_cast<int>(std::floor((p.x - gridMin.x) / cell)), 0, gridW - 1);
  int cz = std::clamp(static_cast<int>(std::floor((p.z - gridMin.z) / cell)), 0, gridH - 1);
  int maxRing = std::max(gridW, gridH);
  auto visit = [&](int x, int z) {
    int cellIndex = z * gridW + x;
    for (int k = start[cellIndex]; k < start[cellIndex + 1]; ++k) {
      const NavNode& n = nodes[items[k]];
      if (!Qualifies(n, c)) continue;
      Vector3 q = n.ClosestPoint(p);
      float d = Vector3::Distance(p, q);
      if (d < best.distance && d <= c.maxDistance) {
        best.distance = d;
        best.position = q;
        best.node = NavNodeRef{graphIndex, items[k]};
      }
    }
  };
  for (int r = 0; r <= maxRing; ++r) {
    // Every cell of ring r+1 lies at least r cells away horizontally.
    if (best.distance <= r * cell || r * cell > c.maxDistance + cell) break;
    // The two rows are visited in full and the side columns below without their corners, so no
    // cell comes twice: ring 2 has 10 + 6 = 16 cells. In ring 0 both rows are the same cell, and
    // the r > 0 test keeps it to one visit.
    for (int x = cx - r; x <= cx + r; ++x) {
      if (x < 0 || x >= gridW) continue;
      if (cz - r >= 0) visit(x, cz - r);
      if (r > 0 && cz + r < gridH) visit(x, cz + r);
    }
    for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
      if (z < 0 || z >= gridH) continue;
      if (cx - r >= 0) visit(cx - r, z);
      if (r > 0 && cx + r < gridW) visit(cx + r, z);
    }
  }
}

// Takes no lock because FindPath calls it while holding the shared one. Distances are in 3D, a
// node exactly at maxDistance still counts, and on a tie the node found first stays. When nothing
// qualifies, a default NavNearest comes back.
NavNearest NavWorld::GetNearest(const Vector3& position, const NavNearestConstraint& constraint) const {
  NavNearest best;
  for (int gi = 0; gi < GraphCount(); ++gi) {
    NavGraph* g = impl_->graphs[gi].get();
    if (!g || !(constraint.graphMask & (1 << (gi % 32)))) continue;
    if (auto* rg = dynamic_cast<RecastGraph*>(g)) {
      NearestInRecast(*rg, rg->nodes_, position, constraint, best, gi, rg->gridW_, rg->gridH_, rg->gridMin_,
                      rg->gridCell_, rg->gridStart_, rg->gridItems_);
    } else {
      for (int i = 0; i < g->NodeCount(); ++i) {
        const NavNode& n = g->nodes_[i];
        if (!Qualifies(n, constraint)) continue;
        float d = Vector3::Distance(position, n.position_);
        if (d < best.distance && d <= constraint.maxDistance) {
          best = NavNearest{NavNodeRef{gi, i}, n.position_, d};
        }
      }
    }
  }
  return best;
}

// ---- updates

GraphUpdateUndo NavWorld::UpdateGraphs(const GraphUpdate& u) {
  GraphUpdateUndo undo;
  ForEachNode(u.graphMask, [&](NavNodeRef ref, NavNode& n) {
    if (!u.box.Contains(n.position_)) return;
    undo.entries.push_back({ref, n.tag(), n.penalty(), n.walkable()});
    if (u.modifyTag) n.SetTag(u.setTag);
    if (u.modifyWalkability) n.SetWalkable(u.setWalkability);
    if (u.addPenalty != 0) {
      // Summed in 64 bits and clamped: a penalty of 500 with -800 added becomes 0 instead of
      // wrapping to a huge number. Undo therefore stores the old value, not the difference.
      int64_t p = static_cast<int64_t>(n.penalty()) + u.addPenalty;
      n.SetPenalty(static_cast<uint32_t>(std::clamp<int64_t>(p, 0, UINT32_MAX)));
    }
  });
  if (u.modifyWalkability) FloodFill();
  // Iterates over a copy, so a modifier may add or remove modifiers in its callback. One removed
  // that way is still called in this round and must stay alive until then.
  for (NavGraphModifier* m : std::vector<NavGraphModifier*>(impl_->modifiers)) m->OnGraphsUpdated(*this);
  return undo;
}

void NavWorld::RevertGraphUpdate(const GraphUpdateUndo& undo) {
  // Newest first, so that a node listed twice ends with its oldest values.
  for (auto it = undo.entries.rbegin(); it != undo.entries.rend(); ++it) {
    NavNode* n = Node(it->node);
    if (!n) continue;
    n->SetTag(it->tag);
    n->SetPenalty(it->penalty);
    n->SetWalkable(it->walkable);
  }
  // Runs each time, as the entries do not tell whether walkability was changed.
  FloodFill();
  for (NavGraphModifier* m : std::vector<NavGraphModifier*>(impl_->modifiers)) m->OnGraphsUpdated(*this);
}

// Numbers areas from 1 and spreads each over outgoing connections, across graphs too. It takes the
// exclusive lock, so a caller must not hold it. The explicit stack keeps a large graph from
// exhausting the call stack.
void NavWorld::FloodFill() {
  std::unique_lock lock(impl_->structure);
  for (auto& g : impl_->graphs)
    if (g)
      for (NavNode& n : g->nodes_) n.area_ = 0;
  uint32_t area = 0;
  std::vector<NavNodeRef> stack;
  for (auto& g : impl_->graphs) {
    if (!g) continue;
    for (int i = 0; i < g->NodeCount(); ++i) {
      NavNode& seed = g->nodes_[i];
      if (seed.area_ != 0 || seed.removed_ || !seed.walkable()) continue;
      seed.area_ = ++area;
      stack.push_back({g->index_, i});
      while (!stack.empty()) {
        NavNode* n = Node(stack.back());
        stack.pop_back();
        for (const NavConnection& c : n->connections_) {
          NavNode* m = Node(c.target);
          if (!m || m->area_ != 0 || !m->walkable()) continue;
          // Marked when pushed, not when popped, so a node enters the stack only once even if many
          // neighbours lead to it.
          m->area_ = area;
          stack.push_back(c.target);
        }
      }
    }
  }
}

void NavWorld::AddModifier(NavGraphModifier* modifier) {
  if (std::find(impl_->modifiers.begin(), impl_->modifiers.end(), modifier) == impl_->modifiers.end())
    impl_->modifiers.push_back(modifier);
}

void NavWorld::RemoveModifier(NavGraphModifier* modifier) {
  auto& m = impl_->modifiers;
  m.erase(std::remove(m.begin(), m.end(), modifier), m.end());
}

bool NavWorld::isScanning() const { return impl_->activeScans > 0; }
float NavWorld::lastScanTime() const { return impl_->lastScanTime; }

// ---- workers

void NavWorld::Impl::StartWorkers(int count) {
  stopping = false;
  for (int i = 0; i < count; ++i) workers.emplace_back([this] { WorkerLoop(owner); });
}

void NavWorld::Impl::StopWorkers() {
  {
    std::lock_guard lock(queueMutex);
    stopping = true;
  }
  queueCv.notify_all();
  // Waits for running searches and their completions, so this must not be called from a completion
  // on a worker: that thread would join itself.
  for (std::thread& t : workers) t.join();
  workers.clear();
  // Searches still queued are answered with an error, so no caller waits forever.
  std::deque<Job> left;
  {
    // The queue is taken under the lock but the completions run after its release, since one that
    // calls StartPath may need the same mutex.
    std::lock_guard lock(queueMutex);
    left.swap(queue);
    stopping = false;
  }
  for (Job& j : left) {
    NavPath p;
    p.errorLog = "The path search was cancelled: the navigation world shut down";
    if (j.onDone) j.onDone(std::move(p));
  }
  // No worker sees the queue emptied here, so threads in WaitForIdle have to be woken from this
  // place.
  idleCv.notify_all();
}

}  // namespace fp
