/*
 * Turns scanned navigation graphs into tagged, penalised nodes and scored cover point objects.
 * Generate drives the work: it clears earlier points, walks the recast graphs, then prunes and
 * scores what was placed. For a candidate spot, PlaceCoverAlongEdge finds the ground, TestCover
 * judges the obstacle and CreateCoverPoint adds the object to placedCoverPoints, the list that
 * pruning and scoring share. Spacing, character radius and the slope switch are members that
 * Generate sets per graph, so the helpers rely on those values being current.
 */
#include "ai/cover_placer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/pathfinding_manager.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "modes/turret_spawner.h"
#include "world/water_level.h"

namespace fp {
namespace {

const Vector3 UP = Vector3::up();

bool InWaterDeeperThan(const Vector3& p, float minDepth) {
  float depth = 0;
  return WaterLevel::IsInWater(p, depth) && depth > minDepth;
}

}  // namespace

void CoverPlacer::Awake() {
  if (!astar) astar = gameObject()->GetComponent<Pathfinder>();
}

// Crossing UP with forward gives the soldier's right: for a point at the origin facing +z, side is
// (0.3, 0, 0), so LeanRight looks from (0.3, 1.5, 0) and LeanLeft from (-0.3, 1.5, 0).
Vector3 CoverPlacer::RayOriginForType(CoverPoint::Type type, const Vector3& position, const Vector3& forward) {
  Vector3 side = Vector3::Cross(UP, forward) * LEAN_OFFSET;
  Vector3 eye = position + UP * COVER_POINT_HIGH_HEIGHT;
  if (type == CoverPoint::Type::LeanRight) return eye + side;
  if (type == CoverPoint::Type::LeanLeft) return eye - side;
  return eye;
}

Vector3 CoverPlacer::CoverPointRayOrigin(const CoverPoint& point) {
  const Transform* t = point.transform();
  return RayOriginForType(point.type, t->position(), t->forward());
}

void CoverPlacer::ScanAndGenerate() {
  Log::Info("Scanning pathfinding.");
  if (Pathfinder* pf = astar.get()) pf->world().Scan();
  Log::Info("Scan complete, generating cover & penalties.");
  Generate();
  Log::Info("Generate complete.");
}

void CoverPlacer::Generate() {
  Pathfinder* pf = astar.get();
  if (!pf) pf = gameObject()->GetComponent<Pathfinder>();
  if (!pf) return;
  astar = pf;
  NavWorld& world = pf->world();

  // 1
  waterHeight = 0;
  if (WaterLevel* water = FindObjectOfType<WaterLevel>()) {
    WaterLevel::instance = water;
    waterHeight = WaterLevel::GetHeight();
  }
  char text[64];
  std::snprintf(text, sizeof text, "%g", waterHeight);
  Log::Info(std::string("Water height: ") + text);

  // 2
  std::vector<Ref<GameObject>> old;
  // References are gathered before anything is destroyed and checked again in the next loop,
  // because destroying one object may take others with it. The placer's own object is left out.
  for (CoverPoint* p : GetComponentsInChildren<CoverPoint>(true))
    if (p->gameObject() != gameObject()) old.emplace_back(p->gameObject());
  for (const Ref<GameObject>& go : old)
    if (go) Object::DestroyImmediate(go.get());
  placedCoverPoints.clear();

  // 3
  PathfindingManager* manager = gameObject()->GetComponent<PathfindingManager>();
  if (!manager) manager = PathfindingManager::instance.get();
  // A graph is picked by one bit of an int mask, 1 << i, hence the limit of 32.
  for (int i = 0; i < world.GraphCount() && i < 32; ++i) {
    NavGraph* g = world.graph(i);
    if (!g || g->type() != NavGraphType::Recast) continue;
    graph = i;
    flatNodeCount = steepNodeCount = underwaterNodeCount = 0;
    // Reset for each graph so that one box's spacing does not carry over to the next. The floor of
    // 0.05 also keeps PlaceCoverAlongEdge from dividing by zero.
    coverPointSpacing = 0.05f;
    if (manager)
      for (auto& [index, box] : manager->graphToBox)
        if (index == i && box) coverPointSpacing = std::max(0.05f, box->coverPointSpacing);
    graphCharacterRadius_ = static_cast<RecastGraph*>(g)->settings.characterRadius;
    const std::string& name = g->name();
    // The first letter of the graph's name picks the work: 'I' places cover and tags nodes, 'C'
    // tags nodes with a slope penalty, 'B' sets boat tags. Any other name, or an empty one, is
    // just logged.
    char kind = name.empty() ? '\0' : name[0];
    if (kind == 'I') {
      applyInclinationPenalty = false;
      world.ForEachNode(1 << i, [&](NavNodeRef, NavNode& n) {
        if (!n.walkable() || !n.isTriangle()) return;
        for (int k = 1; k <= 3; ++k) PlaceCoverAlongEdge(n.vertex(k - 1), n.vertex(k % 3), n.position());
        TagAndPenalizeNode(n);
      });
    } else if (kind == 'C') {
      applyInclinationPenalty = true;
      world.ForEachNode(1 << i, [&](NavNodeRef, NavNode& n) {
        if (n.walkable() && n.isTriangle()) TagAndPenalizeNode(n);
      });
    } else if (kind == 'B') {
      world.ForEachNode(1 << i, [&](NavNodeRef, NavNode& n) {
        if (n.walkable()) TagBoatNode(n);
      });
    }
    Log::Info("--- " + name + " ---" + "\nFlat: " + std::to_string(flatNodeCount) +
              "\nNot Flat: " + std::to_string(steepNodeCount) + "\nUnderwater: " + std::to_string(underwaterNodeCount));
  }
  graph = -1;

  // 4
  PruneCoverPoints();
  // Pruning comes first so that no rays are spent scoring dropped points. With a value of 5, the
  // sixth, twelfth and so on walkable node of a graph is sampled.
  skipSamples = std::max(skipSamples, 5);
  ComputeCoverage();
}

void CoverPlacer::TagBoatNode(NavNode& node) const {
  RaycastHit hit;
  bool shallow = Physics::Raycast(node.position(), Vector3::down(), hit) && hit.distance <= 2.0f;
  node.SetTag(shallow ? PathfindingManager::SHALLOW_WATER_TAG : PathfindingManager::DEFAULT_TAG);
}

void CoverPlacer::TagAndPenalizeNode(NavNode& node) {
  float n = Vector3::Cross(node.vertex(1) - node.vertex(0), node.vertex(2) - node.vertex(0)).normalized().y;
  int wet = 0;
  for (int k = 0; k < 3; ++k) wet += InWaterDeeperThan(node.vertex(k), 1.0f);
  bool underwater = wet >= 2;
  if (underwater) node.SetTag(PathfindingManager::UNDERWATER_TAG);
  int64_t penalty = underwater ? UNDERWATER_PENALTY : 0;
  // A level triangle adds nothing; one tilted by 60 degrees has |n| = 0.5 and adds 500 at the
  // default setting, or 10500 in all when underwater. The absolute value makes the winding order
  // irrelevant.
  if (applyInclinationPenalty) penalty += std::lround((1.0f - std::fabs(n)) * vehicleInclinationPenalty);
  node.SetPenalty(static_cast<uint32_t>(std::clamp<int64_t>(penalty, 0, 0xFFFFFFFFll)));
  if (std::fabs(n) > FLAT_NORMAL_LIMIT) ++flatNodeCount;
  else ++steepNodeCount;
  if (underwater) ++underwaterNodeCount;
}

void CoverPlacer::PlaceCoverAlongEdge(const Vector3& a, const Vector3& b, const Vector3& centre) {
  // Rounding down makes each step at least the spacing, and an edge shorter than that places
  // nothing. At 0.5 spacing a 2.2 m edge gives n = 4 and samples at 0, 0.55, 1.1 and 1.65 m; the
  // end b is not sampled.
  int n = static_cast<int>(std::floor(Vector3::Distance(a, b) / coverPointSpacing));
  if (n < 1) return;
  Vector3 step = (b - a) / static_cast<float>(n);
  // A cross product with UP is horizontal, so the probes and the point's forward axis stay level
  // on a sloped edge.
  Vector3 outward = Vector3::Cross(step, UP);
  if (Vector3::Dot(a - centre, outward) < -1.0f) outward = -outward;
  outward = outward.normalized();
  const int skipAfterPoint = static_cast<int>(std::floor(1.0f / coverPointSpacing));
  const float reach = 2.0f * graphCharacterRadius_;
  for (int k = 0; k < n; ++k) {
    Vector3 p = a + step * static_cast<float>(k);
    if (WaterLevel::IsInWater(p)) continue;
    RaycastHit hit;
    // The ground is looked up from 2 m above the sample to 8 m below it, and the hit replaces the
    // mesh position.
    if (!Physics::Raycast(p + UP * 2.0f, Vector3::down(), hit, 10.0f, RAY_MASK)) continue;
    CoverTest t = TestCover(hit.point, outward, reach);
    if (!t.success) continue;
    CreateCoverPoint(hit.point, outward, t.type);
    // The loop's own ++k comes on top: at 0.5 spacing the skip is 2, so after a point at k = 0 the
    // next try is k = 3.
    k += skipAfterPoint;
  }
}

CoverPlacer::CoverTest CoverPlacer::TestCover(const Vector3& g, const Vector3& direction, float reach) const {
  CoverTest t;
  if (g.y < waterHeight) return t;
  RaycastHit hit;
  Vector3 low = g + UP * COVER_POINT_LOW_HEIGHT;
  if (!Physics::Raycast(low, direction, hit, reach, RAY_MASK)) return t;
  t.normal = hit.normal;
  Vector3 side = Vector3::Cross(UP, direction);
  // At least one ray 0.4 m to the side must hit as well, so a thin pole in front of the middle ray
  // alone gives no cover.
  if (!Physics::Raycast(low + side * COVER_POINT_SIDE_CHECK, direction, reach, RAY_MASK) &&
      !Physics::Raycast(low - side * COVER_POINT_SIDE_CHECK, direction, reach, RAY_MASK))
    return t;
  auto blocked = [&](const Vector3& eye) {
    RaycastHit h;
    return Physics::SphereCast(eye, PROBE_RADIUS, direction, h, 3.0f * reach, RAY_MASK);
  };
  // An open view at eye height keeps the default Crouch. A blocked one needs a free lean, right
  // tried before left, or the spot fails. With a character radius of 0.5 the low rays reach 1 m
  // and these probes 3 m.
  if (blocked(g + UP * COVER_POINT_HIGH_HEIGHT)) {
    if (!blocked(RayOriginForType(CoverPoint::Type::LeanRight, g, direction))) t.type = CoverPoint::Type::LeanRight;
    else if (!blocked(RayOriginForType(CoverPoint::Type::LeanLeft, g, direction))) t.type = CoverPoint::Type::LeanLeft;
    else return t;
  }
  t.success = true;
  return t;
}

CoverPoint* CoverPlacer::CreateCoverPoint(const Vector3& g, const Vector3& direction, CoverPoint::Type type) {
  Vector3 at = g;
  RaycastHit hit;
  // The spot is set half a metre back from the contact point in x and z, keeping the ground
  // height: facing +x with contact at x = 3 gives x = 2.5. Without a hit the ground point stands.
  if (Physics::SphereCast(g + UP * 0.5f, 0.5f, direction, hit, 1.0f)) {
    at.x = hit.point.x - direction.x * 0.5f;
    at.z = hit.point.z - direction.z * 0.5f;
  }
  GameObject* go = GameObject::Create("Cover Point");
  go->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(direction, UP));
  auto* cover = go->AddComponent<CoverPoint>();
  cover->type = type;
  placedCoverPoints.emplace_back(cover);
  go->transform()->SetParent(transform(), true);
  return cover;
}

void CoverPlacer::PruneCoverPoints() {
  // The object is fetched before the erase and destroyed after it, so the list never holds the
  // destroyed point.
  auto drop = [&](size_t index) {
    GameObject* go = placedCoverPoints[index] ? placedCoverPoints[index]->gameObject() : nullptr;
    placedCoverPoints.erase(placedCoverPoints.begin() + static_cast<std::ptrdiff_t>(index));
    if (go) Object::DestroyImmediate(go);
  };
  // A copy is walked because drop shifts the list. Just the visited point is dropped, so of two
  // close points facing the same way the earlier goes and the later, no longer having that
  // neighbour, can stay.
  std::vector<Ref<CoverPoint>> snapshot = placedCoverPoints;
  for (const Ref<CoverPoint>& ra : snapshot) {
    CoverPoint* a = ra.get();
    if (!a) continue;
    Vector3 pa = a->transform()->position();
    for (size_t j = 0; j < placedCoverPoints.size(); ++j) {
      CoverPoint* b = placedCoverPoints[j].get();
      if (!b || b == a) continue;
      if (a->CoversDirection(b->transform()->forward()) && Vector3::Distance(pa, b->transform()->position()) < 0.8f) {
        auto it = std::find(placedCoverPoints.begin(), placedCoverPoints.end(), ra);
        drop(static_cast<size_t>(it - placedCoverPoints.begin()));
        break;
      }
    }
  }
  for (TurretSpawner* turret : FindObjectsOfType<TurretSpawner>()) {
    Vector3 t = turret->transform()->position();
    // Runs backwards so that an erase shifts only entries already visited.
    for (size_t j = placedCoverPoints.size(); j-- > 0;) {
      CoverPoint* p = placedCoverPoints[j].get();
      if (p && Vector3::Distance(p->transform()->position(), t) < 2.0f) drop(j);
    }
  }
}

void CoverPlacer::ComputeCoverage() {
  GatherCoverageSamples();
  ScoreCoverage();
}

void CoverPlacer::GatherCoverageSamples() {
  coverageSamples.clear();
  if (Pathfinder* pf = astar.get()) {
    NavWorld& world = pf->world();
    for (int i = 0; i < world.GraphCount() && i < 32; ++i) {
      // The countdown restarts for each graph, so a graph with no more than skipSamples walkable
      // nodes yields no samples.
      skip = skipSamples;
      world.ForEachNode(1 << i, [&](NavNodeRef, NavNode& n) {
        if (!n.walkable()) return;
        if (skip >= 1) {
          --skip;
          return;
        }
        skip = skipSamples;
        Vector3 p = n.position();
        coverageSamples.push_back(p);
        RaycastHit hit;
        // The second sample stands above the first surface met on the way down from 20 m overhead,
        // which can be a roof over the node.
        if (Physics::Raycast(p + UP * 20.0f, Vector3::down(), hit, 50.0f, RAY_MASK))
          coverageSamples.push_back(hit.point + UP * COVERAGE_SAMPLE_HEIGHT);
      });
    }
  }
}

void CoverPlacer::ScoreCoverage() {
  int maxCoverage = 0, overflowed = 0, counted = 0;
  double sum = 0;
  for (const Ref<CoverPoint>& r : placedCoverPoints) {
    CoverPoint* p = r.get();
    if (!p) continue;
    Vector3 eye = CoverPointRayOrigin(*p);
    Vector3 forward = p->transform()->forward();
    int coverage = 0;
    for (const Vector3& s : coverageSamples) {
      if (Vector3::Dot((s - eye).normalized(), forward) <= CoverPoint::COS_MAX_COVER_ANGLE) continue;
      if (Physics::Linecast(eye, s, RAY_MASK)) continue;
      if (++coverage >= 255) {
        ++overflowed;
        break;
      }
    }
    // An eye with nothing within 5 m overhead loses half its score. This follows the cap of 255,
    // so a capped point ends at 127, and the logged maximum and mean use the halved values.
    if (!Physics::Raycast(eye, UP, 5.0f, RAY_MASK)) coverage >>= 1;
    p->coverage = static_cast<uint8_t>(coverage);
    maxCoverage = std::max(maxCoverage, coverage);
    sum += coverage;
    ++counted;
  }
  double mean = counted ? sum / counted : 0;
  double percent = counted ? 100.0 * overflowed / counted : 0;
  char text[160];
  std::snprintf(text, sizeof text, "%g", mean);
  Log::Info("Max Coverage: " + std::to_string(maxCoverage));
  Log::Info(std::string("Mean Coverage: ") + text);
  std::snprintf(text, sizeof text, "%d(%g%%)", overflowed, percent);
  Log::Info(std::string("Overflowed Coverage: ") + text);
}

}  // namespace fp
