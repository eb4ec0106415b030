/*
 * Lays trails of crumbs from a random spawn point to chosen navigation nodes and reveals them as
 * the player follows. Setup gathers the candidate nodes and calls Plan; from there PlanNextTrail,
 * FindPath and OnPath take turns, one path at a time, until BuildTrails makes the meshes. While
 * planning, currentTrack is the trail being planned; afterwards it is the one shown. Update
 * advances that trail and places its end object, and NextTrack, called when a scroll is collected
 * or a guarding ghost dies, moves on to the next.
 */
#include "missions/haunted/spirit_track.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/pathfinding_manager.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"

namespace fp {

namespace {

// Height is left out, so a path point above or below the player's position still counts as near.
float FlatDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Trail segment

TrailSegment::TrailSegment(std::vector<Vector3> p, float length) : path(std::move(p)), pathLength(length) {
  // Keeps one running distance per path point: points 3 m and then 5 m apart give 0, 3 and 8. Step
  // relies on both lists having the same length.
  float s = 0.0f;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) s += Vector3::Distance(path[i - 1], path[i]);
    trackDistance.push_back(s);
  }
}

// Moves the reveal along the path and returns true in just one call, when the end object is due.
// Without a player the target stays put, but progress still runs on towards it.
bool TrailSegment::Step(const Vector3* player, float dt) {
  if (path.empty()) return false;
  // 1
  const Vector3& head = path[static_cast<size_t>(progressIndex)];
  if (player && FlatDistance(*player, head) < REVEAL_DISTANCE) {
    // The target leads progress by one step, so the reveal halts soon after the player stops
    // following. Close to the end it is set past the path's length, which starts the finish
    // without the player having to go further.
    targetProgress = std::clamp(progress + REVEAL_STEP, 0.0f, pathLength);
    if (targetProgress > pathLength - FINISH_DISTANCE) targetProgress = pathLength + REVEAL_STEP;
  }
  // 2
  bool placeEnd = false;
  if (targetProgress >= pathLength && !endSpawned) {
    // The target stays past the end from now on, so without this flag an end object would be
    // placed in every frame.
    endSpawned = true;
    placeEnd = true;
  }
  // 3
  const float speed = targetProgress >= pathLength ? FINISH_SPEED : REVEAL_SPEED;
  progress = progress < targetProgress ? std::min(targetProgress, progress + speed * dt)
                                       : std::max(targetProgress, progress - speed * dt);
  // The index names the point ahead of progress. With distances 0, 3 and 8 it becomes 1 as soon as
  // progress leaves 0, and 2 once progress passes 3. It moves by at most one point per call.
  if (progress > trackDistance[static_cast<size_t>(progressIndex)])
    progressIndex = std::min(progressIndex + 1, static_cast<int>(path.size()) - 1);
  // 4
  if (material) material->SetFloat("_VisDistance", progress + REVEAL_STEP);
  return placeEnd;
}

// ---------------------------------------------------------------------------------------------
// Rules

std::vector<SpiritTrack::Candidate> SpiritTrack::FilterCandidates(const std::vector<Candidate>& nodes,
                                                                  uint32_t startArea, const Vector3& start) {
  // Keeps dry nodes of the start's own area, so that a trail can reach them, and leaves out those
  // too near the start.
  std::vector<Candidate> out;
  for (const Candidate& c : nodes)
    if (c.area == startArea && c.tag != PathfindingManager::UNDERWATER_TAG &&
        Vector3::Distance(c.position, start) > NODE_EXCLUSION_RADIUS)
      out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.surface < b.surface; });
  // Drops the 70 % with the smallest surface, rounded down: of 11 nodes 7 go and 4 stay. A single
  // node is kept, so a non-empty list does not become empty.
  const size_t drop = static_cast<size_t>(static_cast<float>(out.size()) * 0.7f);
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(drop));
  return out;
}

// Searches from startIndex and wraps around: with n 3 and start 2 it looks at 2, 0, 1. If all are
// collected it returns the last one looked at, here 1. n must not exceed SCROLL_COUNT.
int SpiritTrack::ChooseScroll(const std::array<bool, SCROLL_COUNT>& collected, int n, int startIndex) {
  if (n <= 0) return 0;
  int index = 0;
  for (int k = 0; k < n; ++k) {
    index = (startIndex + k) % n;
    if (!collected[static_cast<size_t>(index)]) return index;
  }
  return index;
}

std::array<bool, SpiritTrack::SCROLL_COUNT> SpiritTrack::GetScrolls() {
  std::array<bool, SCROLL_COUNT> flags{};
  // Index 0 stands for scroll number 1. The key must match HalloweenScripture::PrefsKey, or
  // collected scrolls would not be recognized.
  for (int i = 0; i < SCROLL_COUNT; ++i) flags[static_cast<size_t>(i)] = PlayerPrefs::HasKey("scroll_" + std::to_string(i + 1));
  return flags;
}

bool SpiritTrack::HasAllScrolls() {
  const auto flags = GetScrolls();
  return std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

// Leaves hit untouched when there is no ground, so a caller can keep its own fallback.
bool SpiritTrack::PhysicsGroundRay(const Vector3& origin, Vector3& hit) {
  RaycastHit h;
  if (!Physics::Raycast(origin, Vector3(0.0f, -1.0f, 0.0f), h, GROUND_RAY, CRUMB_MASK)) return false;
  hit = h.point;
  return true;
}

std::shared_ptr<Mesh> SpiritTrack::BuildCrumbMesh(const std::vector<Vector3>& path, const GroundRay& ray, float& length,
                                                  int* groups) {
  static const Vector3 A(0, -1, 1), B(-1, -1, -1), C(1, -1, -1), D(0, 1, 0);
  // Four triangles of a tetrahedron. Each gets its own three vertices, so the computed normals are
  // not averaged across edges and the crumbs look faceted.
  static const Vector3 ORDER[12] = {A, B, C, B, A, D, A, C, D, C, B, D};
  length = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) length += Vector3::Distance(path[i - 1], path[i]);
  // Gives one group per metre until the cap is reached, and beyond that the capped number spread
  // over the whole length. Below the cap, 7 groups are due after 7.6 m.
  const float g = std::min(length, static_cast<float>(MAX_CRUMB_GROUPS));
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  int placed = 0;
  float s = 0.0f;
  for (size_t i = 1; i < path.size() && length > 0.0f; ++i) {
    s += Vector3::Distance(path[i - 1], path[i]);
    const int due = std::min(MAX_CRUMB_GROUPS, static_cast<int>(std::floor(g / length * s)));
    while (placed < due) {
      // Counted before the ray is cast: a group without ground is given up, and the loop still
      // ends where there is no ground at all.
      ++placed;
      // Groups gather around the path point that closes a segment, not along the segment itself.
      const Vector3 origin = path[i] + Random::insideUnitSphere() + Vector3(0.0f, CRUMB_HEIGHT, 0.0f);
      Vector3 hit;
      if (!ray(origin, hit)) continue;
      for (int c = 0; c < CRUMBS_PER_GROUP; ++c) {
        Vector3 scatter = Random::insideUnitSphere() * 0.3f;
        scatter.y = 0.0f;
        const Vector3 position = hit + scatter - Vector3(0.0f, 0.1f, 0.0f);
        const Quaternion rotation = Random::rotation();
        const float size = Random::Range(0.03f, 0.1f);
        const float v = Random::Range(0.0f, 1.0f);
        for (const Vector3& corner : ORDER) {
          triangles.push_back(static_cast<int>(vertices.size()));
          vertices.push_back(position + rotation * (corner * size));
          // The first coordinate is the distance along the path, the same measure that Step writes
          // to _VisDistance.
          uv.emplace_back(s, v);
        }
      }
    }
  }
  if (groups) *groups = placed;
  std::shared_ptr<Mesh> mesh = Mesh::Create("Crumbs");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(triangles);
  mesh->SetUV(std::move(uv));
  mesh->RecalculateBounds();
  mesh->RecalculateNormals();
  return mesh;
}

// ---------------------------------------------------------------------------------------------
// Life

void SpiritTrack::Start() {
  if (!seeker) seeker = GetComponent<Seeker>();
  RegisterInvokable("Setup", [this] { Setup(); });
  // Setup needs an active pathfinder and the registry's spawn points, so it runs 0.1 s after
  // Start.
  Invoke("Setup", 0.1f);
}

void SpiritTrack::Setup() {
  // Any missing requirement is thrown as an exception; the handler logs it and disables the
  // component, so no trail is laid.
  try {
    Pathfinder* pf = Pathfinder::active();
    ActorManager* registry = ActorManager::instance.get();
    if (!pf || !registry) throw std::runtime_error("no navigation or actor registry");
    NavWorld& world = pf->world();
    // One bit per infantry navigation graph: graphs 0 and 2 give the mask 5.
    int infantryMask = 0;
    for (int g = 0; g < world.GraphCount(); ++g) {
      NavGraph* graph = world.graph(g);
      if (graph && graph->type() == NavGraphType::Recast &&
          PathfindingManager::GetTypeFromGraphName(graph->name()) == PathfindingBox::Type::Infantry)
        infantryMask |= 1 << g;
    }
    std::vector<SpawnPoint*> starts;
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp && sp->isActiveAndEnabled() && !sp->isGhostSpawn && sp->nLandConnections >= 2) starts.push_back(sp.get());
    if (starts.empty() || infantryMask == 0) throw std::runtime_error("no usable start spawn point");
    SpawnPoint* start = starts[static_cast<size_t>(Random::Range(0, static_cast<int>(starts.size())))];
    startPosition = start->GetSpawnPosition();
    NavNearestConstraint nc;
    nc.graphMask = infantryMask;
    nc.walkableOnly = false;
    const NavNearest nearest = world.GetNearest(startPosition, nc);
    NavNode* startNode = nearest ? world.Node(nearest.node) : nullptr;
    if (!startNode) throw std::runtime_error("no navigation node near the start");
    // The trail starts at the node itself, and its area decides which candidates remain.
    startPosition = startNode->position();
    std::vector<Candidate> all;
    world.ForEachNode(infantryMask, [&all](NavNodeRef, NavNode& n) {
      all.push_back({n.position(), n.SurfaceArea(), n.area(), n.tag()});
    });
    candidateNodes = FilterCandidates(all, startNode->area(), startPosition);
    Plan();
  } catch (const std::exception& e) {
    Log::Error(std::string("Spirit track set-up failed: ") + e.what());
    SetEnabled(false);
  }
}

// Also runs again after a failed path, so it rebuilds the candidates and draws new targets. The
// retry count is left alone, or failing plans could repeat without end.
void SpiritTrack::Plan() {
  currentTrack = -1;
  remainingNodes = candidateNodes;
  int buildIndex = sceneIndexOverride;
  if (buildIndex < 0)
    if (Scene* s = SceneManager::GetActiveScene()) buildIndex = s->buildIndex();
  if (buildIndex == SEQUENCE_SCENE_INDEX && HasAllScrolls() && !sequenceTemplates.empty()) {
    sequenceMode = true;
    trackCount = std::min(static_cast<int>(sequenceTemplates.size()), MAX_TRACKS);
    // Later trails of the sequence end at FINAL_TARGET, so the randomly chosen ends must keep away
    // from it.
    remainingNodes.erase(std::remove_if(remainingNodes.begin(), remainingNodes.end(), [](const Candidate& c) {
                           return Vector3::Distance(c.position, FINAL_TARGET) <= NODE_EXCLUSION_RADIUS;
                         }),
                         remainingNodes.end());
  } else {
    sequenceMode = false;
    trackCount = 1;
    const int n = std::min(static_cast<int>(scrollTemplates.size()), SCROLL_COUNT);
    scrollIndex = n > 0 ? ChooseScroll(GetScrolls(), n, Random::Range(0, n)) : 0;
  }
  PlanNextTrail();
}

bool SpiritTrack::TakeCandidate(Vector3& out) {
  if (remainingNodes.empty()) return false;
  out = remainingNodes[static_cast<size_t>(Random::Range(0, static_cast<int>(remainingNodes.size())))].position;
  const Vector3 at = out;
  // Removes the chosen node and its whole neighbourhood, which keeps the trail ends apart.
  remainingNodes.erase(std::remove_if(remainingNodes.begin(), remainingNodes.end(), [&at](const Candidate& c) {
                         return Vector3::Distance(c.position, at) <= NODE_EXCLUSION_RADIUS;
                       }),
                       remainingNodes.end());
  return true;
}

void SpiritTrack::PlanNextTrail() {
  ++currentTrack;
  if (currentTrack >= trackCount) {
    BuildTrails();
    return;
  }
  const size_t i = static_cast<size_t>(currentTrack);
  // The first two trails end at random nodes, the later ones at the fixed target.
  if (currentTrack >= 2) {
    targets[i] = FINAL_TARGET;
  } else if (!TakeCandidate(targets[i])) {
    // No place is left for a trail end: nothing is laid.
    Log::Warning("Spirit track: no candidate node is left for a trail end; no trail is laid");
    planningStopped = true;
    return;
  }
  // Each trail begins where the one before it ended, so the paths have to be found in order.
  FindPath(currentTrack == 0 ? startPosition : targets[i - 1], targets[i]);
}

void SpiritTrack::FindPath(const Vector3& from, const Vector3& to) {
  // A set pathRequest takes the seeker's place; planning then goes on only when OnPath is called
  // with a result.
  if (pathRequest) {
    pathRequest(from, to);
    return;
  }
  if (!seeker) {
    planningStopped = true;
    return;
  }
  seeker->StartPath(from, to, [this](const NavPath& p) { OnPath(p); },
                    PathfindingManager::GetMaskFromGraphType(PathfindingBox::Type::Infantry));
}

void SpiritTrack::OnPath(const NavPath& path) {
  if (planningStopped) return;
  if (path.error) {
    // MAX_PLAN_RETRIES failures each start a new plan, and the next one ends planning.
    if (++planRetries > MAX_PLAN_RETRIES) {
      Log::Warning("Spirit track: no path was found after " + std::to_string(MAX_PLAN_RETRIES) + " new plans; no trail is laid");
      planningStopped = true;
      return;
    }
    Plan();
    return;
  }
  paths[static_cast<size_t>(currentTrack)] = path.vectorPath;
  PlanNextTrail();
}

void SpiritTrack::BuildTrails() {
  // Planning left the index at trackCount; from here on it names the visible trail.
  currentTrack = 0;
  tracks.clear();
  for (int i = 0; i < trackCount; ++i) {
    float length = 0.0f;
    std::shared_ptr<Mesh> mesh = BuildCrumbMesh(paths[static_cast<size_t>(i)], &PhysicsGroundRay, length);
    GameObject* go = GameObject::Create("Path Renderer");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    // Each trail has a material of its own, as Step writes that trail's reveal distance into it.
    std::shared_ptr<Material> material = crumbMaterial ? std::make_shared<Material>(*crumbMaterial) : Material::Create();
    renderer->SetSharedMaterials({material});
    TrailSegment trail(paths[static_cast<size_t>(i)], length);
    trail.material = material;
    trail.rendererObject = go;
    // A sequence pairs each trail with the template of the same index; otherwise the single trail
    // leads to the chosen scroll.
    const size_t endIndex = sequenceMode ? static_cast<size_t>(i) : static_cast<size_t>(scrollIndex);
    const std::vector<Ref<GameObject>>& ends = sequenceMode ? sequenceTemplates : scrollTemplates;
    if (endIndex < ends.size()) trail.endTemplate = ends[endIndex];
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPosition(Vector3());
    go->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    go->transform()->SetLocalRotation(Quaternion::identity());
    tracks.push_back(std::move(trail));
  }
  for (int i = 0; i < static_cast<int>(tracks.size()); ++i) ShowTrack(i, i == 0);
}

void SpiritTrack::ShowTrack(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(tracks.size())) return;
  if (GameObject* go = tracks[static_cast<size_t>(index)].rendererObject.get()) go->SetActive(shown);
}

void SpiritTrack::NextTrack() {
  // After the last trail the index reaches trackCount: Update then does nothing and the last
  // crumbs stay visible.
  ++currentTrack;
  if (currentTrack < trackCount) {
    ShowTrack(currentTrack - 1, false);
    ShowTrack(currentTrack, true);
  }
}

void SpiritTrack::Update() {
  if (tracks.empty() || currentTrack < 0 || currentTrack >= trackCount ||
      currentTrack >= static_cast<int>(tracks.size()))
    return;
  TrailSegment& trail = tracks[static_cast<size_t>(currentTrack)];
  FpsActorController* pc = FpsActorController::instance.get();
  Actor* player = pc ? pc->actor.get() : nullptr;
  Vector3 at;
  if (player) at = player->Position();
  if (trail.Step(player ? &at : nullptr, Time::deltaTime()) && trail.endTemplate && !trail.path.empty()) {
    // The end object goes on the ground under the path's last point, or at the point itself if the
    // ray finds none.
    Vector3 hit = trail.path.back();
    Vector3 ground;
    if (PhysicsGroundRay(hit + Vector3(0.0f, CRUMB_HEIGHT, 0.0f), ground)) hit = ground;
    Instantiate(trail.endTemplate.get(), hit, Quaternion::identity());
  }
}

}  // namespace fp
