/*
 * Builds one navigation graph per level volume, scans the graphs, and serves queries, avoidance
 * changes and a debug display on the result. A scan sequence creates the graphs, derives the
 * static masks from the first letter of the graph names, scans each graph in turn with its
 * blockers in place, and last switches off the areas that no relevant point lies near.
 * Closest-node queries need those masks, and landing zones and spawn point areas rest on such
 * queries, so they come after a scan or a load. Avoidance boxes alter nodes in place, and the
 * saved originals allow the change to be undone.
 */
#include "ai/pathfinding_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "ai/avoidance_box.h"
#include "actors/pathfinding_link.h"
#include "ai/pathfinding_relevant_point.h"
#include "engine/input/input.h"
#include "engine/navphysics/physics_geometry_source.h"
#include "engine/navrender/render_geometry_source.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "world/water_level.h"

namespace fp {
namespace {

// The modulo keeps the shift inside 32 bits, so graph 32 would share bit 0 with graph 0. The loops
// below that build a node mask stop at 32 graphs for this reason.
int GraphBit(int index) { return 1 << (index % 32); }

std::string Text(const Vector3& v) {
  char b[96];
  std::snprintf(b, sizeof b, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
  return b;
}

}  // namespace

// ---- life cycle

void PathfindingManager::Awake() {
  SingletonComponent::Awake();
  if (instance.get() != this) return;  // a second manager's object is gone
  // A path finder already on the object is kept along with its graphs; one is added only when none
  // is there.
  Pathfinder* pf = gameObject()->GetComponent<Pathfinder>();
  if (!pf) pf = gameObject()->AddComponent<Pathfinder>();
  pathfinder = pf;
  pf->SetThreadCount(workerThreads);
  // Colliders for every graph; boat graphs rasterise meshes: terrain colliders and render meshes.
  auto source = std::make_shared<CombinedGeometrySource>();
  source->sources = {std::make_shared<PhysicsGeometrySource>(), std::make_shared<RenderGeometrySource>()};
  pf->world().SetGeometrySource(source);
  for (PathfindingLink* link : FindObjectsOfType<PathfindingLink>()) link->RegisterModifier();
}

void PathfindingManager::OnDestroy() {
  HideNavmeshes();
  SingletonComponent::OnDestroy();
}

NavWorld* PathfindingManager::world() const { return pathfinder ? &pathfinder->world() : nullptr; }

// ---- graphs

void PathfindingManager::ClearGraphs() {
  // The box list and the static masks are left as they are; SetupPathfindingVolumes and
  // SetupGraphMasks renew them.
  Log::Info("ClearGraphs()");
  if (NavWorld* w = world()) w->ClearGraphs();
  ForgetAlternativePathMarks();
}

void PathfindingManager::SetupPathfindingVolumes() {
  ClearGraphs();
  graphToBox.clear();
  for (PathfindingBox* box : FindObjectsOfType<PathfindingBox>()) CreateGraphForBox(box);
}

// Doubles the tile size from 128 voxels until the volume needs at most 2048 tiles, and reports the
// tile count through the reference. A volume of 4000 by 4000 with cell size 0.5 is 8000 voxels
// wide: tiles of 128 give 63 x 63 = 3969, too many, and tiles of 256 give 32 x 32 = 1024, so 256
// is returned. The cell size must be above zero.
int PathfindingManager::ComputeTileSize(const Vector3& scale, float cellSize, int& tileCount) {
  auto voxels = [&](float s) { return std::trunc(std::fabs(s) / cellSize + 0.5f); };
  int tileSize = 128;
  for (;;) {
    int tx = static_cast<int>(std::ceil(voxels(scale.x) / tileSize));
    int tz = static_cast<int>(std::ceil(voxels(scale.z) / tileSize));
    tileCount = tx * tz;
    // The second test ends the doubling for a volume so large that the tile limit is not met by
    // then.
    if (tileCount <= 2048 || tileSize > (1 << 24)) return tileSize;
    tileSize *= 2;
  }
}

void PathfindingManager::CreateGraphForBox(PathfindingBox* box) {
  NavWorld* w = world();
  if (!w || !box) return;
  const Transform* t = box->transform();
  RecastGraphSettings s;
  s.forcedBoundsCenter = t->position();
  Vector3 scale = t->localScale();
  // Mirrored volumes have negative scale, and the bounds need a positive size.
  s.forcedBoundsSize = Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
  s.rotation = t->eulerAngles();
  bool boat = box->type == PathfindingBox::Type::Boat;
  s.rasterize = boat ? NavRasterize::Meshes : NavRasterize::Colliders;
  s.layerMask = box->type == PathfindingBox::Type::Car ? CAR_LAYER_MASK : (boat ? BOAT_LAYER_MASK : INFANTRY_LAYER_MASK);
  s.useTiles = box->tiled;
  // A zero or negative cell size falls back to 1, since ComputeTileSize divides by it.
  s.cellSize = box->cellSize > 0 ? box->cellSize : 1.0f;
  int tiles = 0;
  s.tileSize = ComputeTileSize(scale, s.cellSize, tiles);
  Log::Info("Tile size: " + std::to_string(s.tileSize) + " @ tilenumber=" + std::to_string(tiles));
  s.minRegionSize = 10;
  s.maxEdgeLength = 20;
  s.characterRadius = box->characterRadius;
  // Boat graphs ignore the box's own slope and climb values; the tight limits keep only almost
  // level surfaces such as open water.
  s.maxSlope = boat ? 1.0f : box->maxSlope;
  s.walkableClimb = boat ? 0.01f : box->climbHeight;
  // The first letter of this name carries the movement type for the rest of the class: "Car graph
  // - North" is recognised by its C in SetupGraphMasks and GetTypeFromGraphName. Changing the
  // prefix breaks both.
  std::string name = std::string(PathfindingBox::TypeName(box->type)) + " graph - " + box->gameObject()->name();
  RecastGraph& g = w->AddRecastGraph(name, s);
  // The scan sequence walks this list, so each entry pairs the graph's index with the box that
  // holds its blockers.
  graphToBox.emplace_back(g.index(), Ref<PathfindingBox>(box));
}

// Rebuilds the three static masks from the graph names, which also works for graphs that were not
// made from boxes. With graphs named Infantry, Car and Infantry at indices 0, 1 and 2, the
// infantry mask is 1 + 4 = 5, the car mask 2 and the boat mask 0.
void PathfindingManager::SetupGraphMasks() {
  infantryGraphMask = carGraphMask = boatGraphMask = 0;
  if (NavWorld* w = world()) {
    for (int i = 0; i < w->GraphCount(); ++i) {
      NavGraph* g = w->graph(i);
      if (!g || g->name().empty()) continue;
      char c = g->name()[0];
      if (c == 'I') infantryGraphMask |= GraphBit(i);
      else if (c == 'C') carGraphMask |= GraphBit(i);
      else if (c == 'B') boatGraphMask |= GraphBit(i);
    }
  }
  Log::Info("Infantry graph mask: " + std::to_string(infantryGraphMask));
  Log::Info("Car graph mask: " + std::to_string(carGraphMask));
  Log::Info("Boat graph mask: " + std::to_string(boatGraphMask));
}

PathfindingBox::Type PathfindingManager::GetTypeFromGraphName(const std::string& graphName) {
  if (!graphName.empty() && graphName[0] == 'B') return PathfindingBox::Type::Boat;
  if (!graphName.empty() && graphName[0] == 'C') return PathfindingBox::Type::Car;
  return PathfindingBox::Type::Infantry;
}

int PathfindingManager::GetMaskFromGraphType(PathfindingBox::Type type) { return NavGraphMasks::ForType(type); }

// ---- scanning

PathfindingManager::Progress PathfindingManager::ScanSequence::Step() {
  if (!manager_) {
    // The blockers are separate scene objects and have to be removed even though the manager is
    // gone.
    EndGraph();
    stage_ = Stage::Done;
    throw NavError("the path-finding manager was destroyed during the scan");
  }
  PathfindingManager& m = *manager_;
  NavWorld* w = m.world();
  if (!w) throw NavError("the path-finding manager has no path-finding component");
  size_t count = m.graphToBox.size();
  switch (stage_) {
    case Stage::Setup:
      // The water volumes may not have registered themselves yet; the scan's water tests need them.
      WaterLevel::ForceFindWaterVolumesForPathfinding();
      m.SetupPathfindingVolumes();
      // The masks are read from the names of the graphs created just above, so this call must come
      // second.
      m.SetupGraphMasks();
      Log::Info("Scanning graphs...");
      // A level without boxes has no entry for StartGraph to index, so it goes straight to the
      // last stage.
      stage_ = m.graphToBox.empty() ? Stage::Irrelevant : Stage::StartGraph;
      return {0.0f, "Scanning graphs..."};
    case Stage::StartGraph: {
      auto& [index, box] = m.graphToBox[graph_];
      Log::Info("Scanning " + w->graph(index)->name());
      // Blockers: a solid box filling each blocker volume while this graph scans.
      if (box)
        for (const Ref<PathfindingBox>& b : box->blockers) {
          if (!b) continue;
          Log::Info("Adding blocker: " + b->gameObject()->name());
          GameObject* blocker = GameObject::Create("Pathfinding Blocker");
          blocker->transform()->SetParent(b->transform(), false);
          // With an identity local transform under the volume, a default box collider takes on the
          // volume's position, rotation and scale.
          blocker->transform()->SetLocalPosition(Vector3::zero());
          blocker->transform()->SetLocalRotation(Quaternion::identity());
          blocker->transform()->SetLocalScale(Vector3::one());
          blocker->SetLayer(0);
          blocker->AddComponent<BoxCollider>();
          blockerInstances_.push_back(Ref<GameObject>(blocker));
        }
      scan_ = std::make_unique<NavScan>(w->ScanAsync(index));
      stage_ = Stage::ScanningGraph;
      [[fallthrough]];
    }
    case Stage::ScanningGraph: {
      NavProgress p;
      try {
        p = scan_->Step();
      } catch (...) {
        // A failed scan must not leave its blockers standing in the level; the error then goes on
        // to the caller.
        EndGraph();
        throw;
      }
      // Taken before graph_ is advanced below, so a finished graph still reports its own share.
      // With 4 graphs, the second one at half way gives 0.5 / 4 + 1 / 4 = 0.375.
      float k = static_cast<float>(graph_), n = static_cast<float>(count);
      std::string d = p.description;
      // Each graph is scanned by its own call, so the scan's text counts it as 1 of 1; the true
      // position in the whole sequence is put in instead.
      const std::string from = "Scanning graph 1 of 1";
      if (size_t at = d.find(from); at != std::string::npos)
        d.replace(at, from.size(), "Scanning graph " + std::to_string(graph_ + 1) + " of " + std::to_string(count));
      if (scan_->done()) {
        // This also destroys the scan object, which is why its progress was copied beforehand.
        EndGraph();
        ++graph_;
        stage_ = graph_ < count ? Stage::StartGraph : Stage::Irrelevant;
      }
      return {p.progress / n + k / n, d};
    }
    case Stage::Irrelevant:
      Log::Info("Finding unwalkable nodes...");
      // Runs once all graphs are scanned, because it looks up nodes and areas in every recast
      // graph.
      m.DisableIrrelevantAreas();
      Log::Info("Scan Complete! Took " + std::to_string(w->lastScanTime()));
      stage_ = Stage::Done;
      return {1.0f, "Scan Complete"};
    case Stage::Done:
      break;
  }
  return {1.0f, "Scan Complete"};
}

void PathfindingManager::ScanSequence::EndGraph() {
  // Immediate destruction matters here: a deferred one could leave the collider in the scene when
  // the next graph is scanned, and that graph would get a hole it did not ask for.
  for (const Ref<GameObject>& g : blockerInstances_)
    if (g) Object::DestroyImmediate(g.get());
  blockerInstances_.clear();
  scan_.reset();
}

PathfindingManager::Progress PathfindingManager::ScanSequence::Run() {
  // Blocks until the sequence is done. An error in a step passes through to the caller.
  Progress last;
  while (!done()) last = Step();
  return last;
}

void PathfindingManager::FindAndScan() { FindAndScanAsync().Run(); }

// Keeps an area walkable only when a relevant point of the matching kind lies near it, which
// removes rooftops and other isolated patches that no point marks. Without any usable point, every
// recast node becomes unwalkable.
void PathfindingManager::DisableIrrelevantAreas() {
  NavWorld* w = world();
  if (!w) return;
  std::vector<PathfindingRelevantPoint*> points = FindObjectsOfType<PathfindingRelevantPoint>();
  Log::Info("Relevant points: " + std::to_string(points.size()));
  std::set<uint32_t> kept;
  relevantPointsByGraph.clear();
  int recastMask = 0;
  for (int i = 0; i < w->GraphCount() && i < 32; ++i) {
    NavGraph* g = w->graph(i);
    if (!g || g->type() != NavGraphType::Recast) continue;
    recastMask |= GraphBit(i);
    bool boat = GetTypeFromGraphName(g->name()) == PathfindingBox::Type::Boat;
    for (PathfindingRelevantPoint* p : points) {
      // Water points vouch for boat graphs only, and all other points for infantry and car graphs
      // only.
      if ((p->type == PathfindingRelevantPoint::Type::Water) != boat) continue;
      NavNearestConstraint c;
      c.graphMask = GraphBit(i);
      Vector3 at = p->transform()->position();
      NavNearest n = w->GetNearest(at, c);
      // A point 20 units or more from the nearest node says nothing about that node's area, so it
      // is only logged.
      if (n && Vector3::Distance(n.position, at) < 20.0f) {
        kept.insert(w->Node(n.node)->area());
        relevantPointsByGraph[i].push_back(Ref<PathfindingRelevantPoint>(p));
      } else {
        Log::Warning("No graph point found near relevant pathfinding point at " + Text(at));
      }
    }
  }
  // The flag is written both ways, so this overrides earlier walkable settings. Avoidance boxes
  // applied beforehand would lose their unwalkable nodes within kept areas.
  w->ForEachNode(recastMask, [&](NavNodeRef, NavNode& n) { n.SetWalkable(kept.count(n.area()) > 0); });
}

// ---- avoidance

void PathfindingManager::ApplyAvoidanceBoxes() {
  NavWorld* w = world();
  if (!w) return;
  std::vector<AvoidanceBox*> boxes = FindObjectsOfType<AvoidanceBox>();
  if (cacheGenerationMode) avoidanceTouchedNodes.clear();
  for (int i = 0; i < w->GraphCount() && i < 32; ++i) {
    NavGraph* g = w->graph(i);
    if (!g) continue;
    PathfindingBox::Type type = GetTypeFromGraphName(g->name());
    w->ForEachNode(1 << i, [&](NavNodeRef ref, NavNode& n) {
      for (AvoidanceBox* b : boxes) {
        if (!b->AppliesTo(type) || !b->Contains(n.position())) continue;
        // Only the first change to a node saves its state, so a second box, or a second call,
        // cannot replace the true original with an altered value.
        if (!avoidanceOriginals_.count({ref.graph, ref.index}))
          avoidanceOriginals_[{ref.graph, ref.index}] = {ref, n.tag(), n.penalty(), n.walkable()};
        if (b->unwalkable) n.SetWalkable(false);
        else n.SetPenalty(static_cast<uint32_t>(std::min<uint64_t>(uint64_t(n.penalty()) + b->penalty, 0xFFFFFFFFu)));
        if (cacheGenerationMode) avoidanceTouchedNodes.push_back(ref);
      }
    });
  }
}

// Gives each touched node its saved tag, penalty and walkable flag back. The saved states are then
// dropped, so that the next apply records fresh ones.
void PathfindingManager::RevertAvoidanceBoxes() {
  NavWorld* w = world();
  if (w) {
    GraphUpdateUndo undo;
    for (auto& [key, e] : avoidanceOriginals_) undo.entries.push_back(e);
    w->RevertGraphUpdate(undo);
  }
  avoidanceOriginals_.clear();
}

// ---- queries

NavNearest PathfindingManager::FindClosestNode(const Vector3& position, PathfindingBox::Type type, int tagMask) {
  Pathfinder* pf = Pathfinder::active();
  if (!pf) return {};
  NavNearestConstraint c;
  c.graphMask = GetMaskFromGraphType(type);
  c.tagMask = tagMask;
  c.walkableOnly = true;
  if (c.graphMask == 0) return {};
  return pf->world().GetNearest(position, c);
}

Vector3 PathfindingManager::GetNodeNormal(const NavNode& node) {
  // The sign of the cross product depends on the winding of the triangle, so a downward normal is
  // flipped. The node must have three vertices.
  Vector3 n = Vector3::Cross(node.vertex(1) - node.vertex(0), node.vertex(2) - node.vertex(0)).normalized();
  return n.y < 0 ? -n : n;
}

void PathfindingManager::FindClosestNavmeshesToSpawnPoints() {
  NavWorld* w = world();
  if (!w) return;
  for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>()) {
    Vector3 at = sp->transform()->position();
    auto area = [&](PathfindingBox::Type t, uint32_t& field) {
      // Without a node of this type nearby, the spawn point's field keeps its previous value.
      if (NavNearest n = FindClosestNode(at, t, -1))
        if (NavNode* node = Pathfinder::active()->world().Node(n.node)) field = node->area();
    };
    area(PathfindingBox::Type::Infantry, sp->closestInfantryNavmeshArea);
    area(PathfindingBox::Type::Car, sp->closestCarNavmeshArea);
    area(PathfindingBox::Type::Boat, sp->closestBoatNavmeshArea);
  }
}

// True when the aircraft is more than twice as high above the nearest infantry node as it is away
// from it sideways. At 50 up and 20 across, 50 > 40 holds; at 30 across, 50 > 60 does not. A
// position below the node never passes.
bool PathfindingManager::ShouldEjectFromAircraftAtPosition(const Vector3& position) {
  NavNearest n = FindClosestNode(position, PathfindingBox::Type::Infantry, -1);
  if (!n) return false;
  // A non-empty result proves that there is an active path finder, so it can be used here
  // unchecked.
  NavNode* node = Pathfinder::active()->world().Node(n.node);
  if (!node) return false;
  Vector3 p = node->position();
  float height = position.y - p.y;
  float horizontal = std::hypot(position.x - p.x, position.z - p.z);
  return height > 2.0f * horizontal;
}

std::vector<NavNodeRef> PathfindingManager::GetGraphNodesInBoxTransform(const Transform& box,
                                                                        PathfindingBox::Type type) const {
  std::vector<NavNodeRef> out;
  NavWorld* w = world();
  if (!w) return out;
  // The mask is worked out from the graph names rather than the static masks, so the result does
  // not depend on SetupGraphMasks having run.
  int mask = 0;
  for (int i = 0; i < w->GraphCount() && i < 32; ++i)
    if (NavGraph* g = w->graph(i); g && GetTypeFromGraphName(g->name()) == type) mask |= 1 << i;
  w->ForEachNode(mask, [&](NavNodeRef ref, NavNode& n) {
    if (!n.walkable()) return;
    // In the box's local space the volume is a unit cube around the origin, so one test against
    // 0.5 covers any position, rotation and scale. Nodes exactly on a face are left out.
    Vector3 p = box.InverseTransformPoint(n.position());
    if (std::fabs(p.x) < 0.5f && std::fabs(p.y) < 0.5f && std::fabs(p.z) < 0.5f) out.push_back(ref);
  });
  return out;
}

// ---- helicopter landing zones

void PathfindingManager::GenerateLandingZones() {
  for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>()) {
    if (sp->HasCustomLandingZone()) continue;
    try {
      GenerateLandingZone(*sp);
    } catch (const std::exception& e) {
      // One spawn point without a nearby infantry node must not stop the others from getting their
      // zones.
      Log::Warning(std::string("Could not generate helicopter landing zone: ") + e.what());
    }
  }
}

bool PathfindingManager::IsLandingGroundLevel(const Vector3& h) {
  for (int k = 0; k < 8; ++k) {
    float a = k * 45.0f * Mathf::Deg2Rad;
    Vector3 start(h.x + 6.0f * std::cos(a), h.y + 3.0f, h.z + 6.0f * std::sin(a));
    if (!Physics::Raycast(start, Vector3::down(), 4.5f, LANDING_GROUND_MASK)) return false;
  }
  return true;
}

// Walks outward from the infantry node nearest the spawn point and keeps the spot with the best
// product of node size and flatness that passes all clearance tests. Throws when there is no
// starting node, and leaves the spawn point unchanged when no spot qualifies.
void PathfindingManager::GenerateLandingZone(SpawnPoint& spawn) {
  Vector3 origin = spawn.transform()->position();
  NavNearest start = FindClosestNode(origin, PathfindingBox::Type::Infantry, -1);
  NavWorld& w = Pathfinder::active()->world();
  if (!start || !w.Node(start.node))
    throw std::runtime_error("Could not find an infantry node close to spawnpoint " + spawn.gameObject()->name());
  // Capture points widen the search by their capture range; for other spawn points the limit is
  // 200 units.
  float range = 0;
  if (auto* cp = dynamic_cast<CapturePoint*>(&spawn)) range = cp->captureRange;

  // Breadth-first walk over at most 512 nodes, skipping underwater ones.
  std::vector<NavNodeRef> list;
  list.reserve(1024);
  list.push_back(start.node);
  float bestScore = 0;
  Vector3 best;
  for (size_t visit = 0; visit < list.size() && visit < 512; ++visit) {
    NavNode* node = w.Node(list[visit]);
    if (!node) continue;
    // Neighbours are queued before the node itself is judged, so a node too small or too steep to
    // land on still leads to those behind it.
    if (list.size() < 512)
      for (const NavConnection& c : node->connections()) {
        NavNode* other = w.Node(c.target);
        if (!other || other->tag() == UNDERWATER_TAG) continue;
        if (std::find(list.begin(), list.end(), c.target) == list.end()) list.push_back(c.target);
      }
    // Size score: a surface area of 3000000 gives 2000000 * 0.00001 = 20, and anything below
    // 1000000 is rejected.
    float a = static_cast<float>(node->SurfaceArea() - 1000000) * 0.00001f;
    if (a < 0) continue;
    Vector3 p = node->position();
    if (std::hypot(p.x - origin.x, p.z - origin.z) >= range + 200.0f || !node->isTriangle()) continue;
    RaycastHit hit;
    if (!Physics::Raycast(p + Vector3(0, 6, 0), Vector3::down(), hit, 20.0f, LANDING_GROUND_MASK)) continue;
    Vector3 h = hit.point;
    // Flatness score: an upward normal of 0.98 gives 0.3 and level ground 0.5, while below 0.95, a
    // slope of about 18 degrees, the spot is rejected. With a size score of 20, a normal of 0.98
    // makes a total of 6.
    float s = (GetNodeNormal(*node).y - 0.95f) * 10.0f;
    // Spots that cannot beat the best so far are dropped before the costlier physics tests.
    if (s < 0 || a * s <= bestScore) continue;
    if (!Physics::OverlapBox(h + Vector3(0, 4, 0), Vector3(10, 1, 10), Quaternion::identity(), LANDING_OBSTACLE_MASK).empty())
      continue;
    // The approach from above must be free too: the lower sphere of radius 10 is centred 10.2 up,
    // so the column begins 0.2 above the ground and rises 1000 units.
    if (!Physics::OverlapCapsule(h + Vector3(0, 10.2f, 0), h + Vector3(0, 1010.2f, 0), 10.0f, LANDING_OBSTACLE_MASK).empty())
      continue;
    float depth = 0;
    // Water up to 0.4 deep is still accepted.
    if (WaterLevel::IsInWater(h, depth) && depth > 0.4f) continue;
    if (!IsLandingGroundLevel(h)) continue;
    best = h;
    bestScore = a * s;
  }
  if (bestScore > 0) {
    RaycastHit hit;
    // The spot is cast again from 50 above to settle on the topmost ground there; if the ray
    // misses, the point found earlier stands.
    Vector3 zone = Physics::Raycast(best + Vector3(0, 50, 0), Vector3::down(), hit, 100.0f, LANDING_GROUND_MASK) ? hit.point : best;
    spawn.SetGeneratedHelicopterLandingZone(zone);
  }
}

// ---- display

Color PathfindingManager::GetAreaColor(uint32_t area, PathfindingBox::Type type) {
  auto key = std::make_pair(type, area);
  if (auto it = areaColors.find(key); it != areaColors.end()) return it->second;
  int& index = colorIndexByType[type];
  Color c = AREA_COLORS[static_cast<size_t>(index) % AREA_COLORS.size()];
  ++index;
  areaColors[key] = c;
  return c;
}

void PathfindingManager::DisplayNavmeshes() {
  NavWorld* w = world();
  if (!w) return;
  Log::Info("Converting navmeshes into meshes for rendering");
  // Removes an earlier display first. It also clears the per-type lists, so the entries below must
  // be made after it.
  HideNavmeshes();
  for (auto t : {PathfindingBox::Type::Infantry, PathfindingBox::Type::Car, PathfindingBox::Type::Boat}) {
    displayObjectsByType[t] = {};
    colorIndexByType[t] = 0;
  }
  areaColors.clear();
  renderingNavMesh = true;
  std::set<std::pair<int, int>> touched;
  // A node inside several boxes was recorded several times; the set removes the repeats and makes
  // the lookup per node quick. The list is filled only in cache generation mode.
  for (const NavNodeRef& r : avoidanceTouchedNodes) touched.insert({r.graph, r.index});
  auto colorOf = [&](NavNodeRef ref, const NavNode& n, PathfindingBox::Type t) {
    // Black marks unwalkable nodes and takes precedence over red, which marks nodes touched by
    // avoidance boxes.
    if (!n.walkable()) return Color(0, 0, 0, 1);
    if (touched.count({ref.graph, ref.index})) return Color(1, 0, 0, 1);
    return GetAreaColor(n.area(), t);
  };
  for (int i = 0; i < w->GraphCount() && i < 32; ++i) {
    NavGraph* g = w->graph(i);
    if (!g) continue;
    GameObject* go = GameObject::Create(g->name());
    go->transform()->SetParent(transform(), false);
    auto mesh = Mesh::Create(g->name());
    // Triangles do not share vertices here, so 21846 nodes already need 65538 of them, more than
    // 16-bit indices can address.
    mesh->SetIndexFormat(IndexFormat::UInt32);
    std::vector<Vector3> verts;
    std::vector<Color> colors;
    std::vector<int> indices;
    if (g->type() == NavGraphType::Recast) {
      PathfindingBox::Type t = GetTypeFromGraphName(g->name());
      // Lifted slightly so that the surface does not coincide with the ground it was built from.
      go->transform()->SetPosition(Vector3(0, 0.3f, 0));
      w->ForEachNode(1 << i, [&](NavNodeRef ref, NavNode& n) {
        Color c = colorOf(ref, n, t);
        // Each triangle gets its own three vertices, because a shared vertex could carry only one
        // area's colour.
        for (int k = 0; k < 3; ++k) {
          indices.push_back(static_cast<int>(verts.size()));
          verts.push_back(n.vertex(k));
          colors.push_back(c);
        }
      });
      mesh->SetVertices(verts);
      mesh->SetColors(colors);
      mesh->SetTriangles(indices);
      // Each relevant point that kept an area: a sphere at it and a cylinder to its nearest node.
      for (const auto& p : relevantPointsByGraph[i]) {
        if (!p) continue;
        Vector3 at = p->transform()->position();
        GameObject* sphere = GameObject::Create("Relevant point");
        sphere->transform()->SetParent(go->transform(), false);
        sphere->transform()->SetPosition(at);
        sphere->transform()->SetLocalScale(Vector3(3, 3, 3));
        sphere->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Sphere));
        sphere->AddComponent<MeshRenderer>();
        NavNearestConstraint c;
        c.graphMask = 1 << i;
        // The nearest node is shown even when it is unwalkable.
        c.walkableOnly = false;
        if (NavNearest n = w->GetNearest(at, c)) {
          GameObject* cyl = GameObject::Create("Relevant point link");
          cyl->transform()->SetParent(go->transform(), false);
          cyl->transform()->SetPosition((at + n.position) * 0.5f);
          Vector3 d = n.position - at;
          // Point and node at almost the same place give no usable direction, so the rotation is
          // left alone.
          if (d.sqrMagnitude() > 1e-6f) cyl->transform()->SetRotation(Quaternion::FromToRotation(Vector3::up(), d));
          cyl->transform()->SetLocalScale(Vector3(0.3f, d.magnitude() * 0.5f, 0.3f));
          cyl->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cylinder));
          cyl->AddComponent<MeshRenderer>();
        }
      }
      go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
      go->AddComponent<MeshRenderer>();
      displayObjectsByType[t].push_back(Ref<GameObject>(go));
    } else {
      // Needs two passes: a connection can lead to a node that comes later, so all nodes get their
      // vertex number before any line is drawn. Connections into other graphs have no vertex in
      // this mesh and are skipped.
      std::map<int, int> vertexOf;
      w->ForEachNode(1 << i, [&](NavNodeRef ref, NavNode& n) {
        vertexOf[ref.index] = static_cast<int>(verts.size());
        verts.push_back(n.position());
        colors.push_back(colorOf(ref, n, PathfindingBox::Type::Boat));
      });
      w->ForEachNode(1 << i, [&](NavNodeRef ref, NavNode& n) {
        for (const NavConnection& c : n.connections())
          if (c.target.graph == i && vertexOf.count(c.target.index))
            indices.insert(indices.end(), {vertexOf[ref.index], vertexOf[c.target.index]});
      });
      mesh->SetVertices(verts);
      mesh->SetColors(colors);
      mesh->SetIndices(indices, MeshTopology::Lines);
      go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
      go->AddComponent<MeshRenderer>();
      // Graphs other than recast ones belong to no single movement type, so they appear in all
      // three views. This relies on the three map entries made at the start.
      for (auto& [type, list] : displayObjectsByType) list.push_back(Ref<GameObject>(go));
    }
    // Everything starts hidden; ShowDisplayType then switches on the infantry set.
    go->SetActive(false);
    navmeshDisplayObjects.push_back(Ref<GameObject>(go));
  }
  ShowCoverPointMarkers();
  displayType = PathfindingBox::Type::Infantry;
  ShowDisplayType();
}

void PathfindingManager::ShowDisplayType() {
  for (auto& o : navmeshDisplayObjects)
    if (o) o->SetActive(false);
  for (auto& o : displayObjectsByType[displayType])
    if (o) o->SetActive(true);
  displayLabel = "All " + std::string(PathfindingBox::TypeName(displayType)) + " navmesh graphs";
}

void PathfindingManager::HideNavmeshes() {
  for (auto& o : navmeshDisplayObjects)
    if (o) Object::Destroy(o.get());
  navmeshDisplayObjects.clear();
  for (auto& o : coverPointMarkers)
    if (o) Object::Destroy(o.get());
  coverPointMarkers.clear();
  displayObjectsByType.clear();
  areaColors.clear();
  colorIndexByType.clear();
  renderingNavMesh = false;
}

void PathfindingManager::Update() {
  if (cacheGenerationMode && Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
  if (!renderingNavMesh || navmeshDisplayObjects.empty()) return;
  int n = static_cast<int>(navmeshDisplayObjects.size());
  auto showOne = [&](int step) {
    // Adding n before the second modulo keeps the index in range when stepping back: from 0 with 5
    // objects, -1 becomes 4.
    displayIndex = ((displayIndex + step) % n + n) % n;
    for (auto& o : navmeshDisplayObjects)
      if (o) o->SetActive(false);
    if (auto& o = navmeshDisplayObjects[displayIndex]) {
      o->SetActive(true);
      displayLabel = o->name();
    }
  };
  auto cycle = [&](int step) {
    // Wraps the same way over the three types, which relies on their values being 0 to 2.
    displayType = static_cast<PathfindingBox::Type>(((static_cast<int>(displayType) + step) % 3 + 3) % 3);
    ShowDisplayType();
  };
  // Up and down step through single graphs, while left and right return to showing all graphs of
  // one type.
  if (Input::GetKeyDown(KeyCode::UpArrow)) showOne(1);
  if (Input::GetKeyDown(KeyCode::DownArrow)) showOne(-1);
  if (Input::GetKeyDown(KeyCode::RightArrow)) cycle(1);
  if (Input::GetKeyDown(KeyCode::LeftArrow)) cycle(-1);
}

namespace {
// The run's reset forgets the loaded graphs' masks and the cache-generation mode (the worker thread count is a start-up setting and stays).
const bool kPathfindingManagerReset = RunReset::Add("PathfindingManager", [] {
  // The masks are static and outlive the manager, so without this a new run would start with bits
  // for graphs that it does not have.
  PathfindingManager::infantryGraphMask = 0;
  PathfindingManager::carGraphMask = 0;
  PathfindingManager::boatGraphMask = 0;
  PathfindingManager::cacheGenerationMode = false;
});
}  // namespace

}  // namespace fp
