// The path-finding manager's caches (navigation graphs and cover points that come with a level,
// or are written by the cache-generation mode), the custom-level scan and the alternative-path
// marks.
#include <exception>

#include "ai/cover_placer.h"
#include "ai/cover_point.h"
#include "ai/cover_point_list.h"
#include "ai/custom_graph_cache.h"
#include "actors/pathfinding_link.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "actors/actor_manager.h"
#include "editor/map_editor.h"
#include "engine/imgui/debug_gui.h"
#include "engine/io/file.h"
#include "engine/io/text_asset.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "modes/spawn_point.h"

namespace fp {

// ---- alternative path penalties

void PathfindingManager::PushAlternatePathNode(NavNodeRef node, PathfindingBox::Type type, int team) {
  // A missing manager, a missing world and a node reference that no longer resolves all end as a
  // null n, so a bot can report its path at any time, also while no graphs are there.
  PathfindingManager* m = instance.get();
  NavWorld* w = m ? m->world() : nullptr;
  NavNode* n = w ? w->Node(node) : nullptr;
  if (!n) return;
  uint32_t tag = n->tag();
  if (tag == LADDER_TAG || tag == UNDERWATER_TAG || tag == ALTERNATIVE_PATH_PENALTY_TEAM0_TAG ||
      tag == ALTERNATIVE_PATH_PENALTY_TEAM1_TAG || tag == ALTERNATIVE_PATH_PENALTY_ALL_TEAMS_TAG)
    return;
  // Any type other than Car or Boat lands in the infantry set, so a further movement type would
  // share that ring until it is given its own.
  AlternativePathNodeSet& set = type == PathfindingBox::Type::Car    ? m->carPenaltyNodes
                                : type == PathfindingBox::Type::Boat ? m->boatPenaltyNodes
                                                                     : m->infantryPenaltyNodes;
  // Team 0 gets its own tag and every other team number gets the team 1 tag. The tag for all teams
  // is respected above but not handed out here.
  set.UpdateTag(*w, team != 0 ? ALTERNATIVE_PATH_PENALTY_TEAM1_TAG : ALTERNATIVE_PATH_PENALTY_TEAM0_TAG, node);
}

void PathfindingManager::ForgetAlternativePathMarks() {
  infantryPenaltyNodes.Clear();
  carPenaltyNodes.Clear();
  boatPenaltyNodes.Clear();
}

// ---- cover point markers

void PathfindingManager::ShowCoverPointMarkers() {
  for (CoverPoint* p : GetComponentsInChildren<CoverPoint>(true)) {
    const Transform* t = p->transform();
    GameObject* marker = nullptr;
    if (GameObject* prefab = coverPointDisplayPrefab.get()) {
      // The prefab replaces the whole built-in marker, so the renderer and the text mesh are
      // looked up again below and a prefab lacking one of them is still kept as a marker.
      marker = Instantiate(prefab, t->position(), t->rotation());
    } else {
      marker = GameObject::Create("Cover Point Marker");
      marker->transform()->SetPositionAndRotation(t->position(), t->rotation());
      marker->transform()->SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
      marker->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
      marker->AddComponent<MeshRenderer>();
      GameObject* label = GameObject::Create("Coverage");
      label->transform()->SetParent(marker->transform(), false);
      // The offset is scaled by the parent: 2 units under a cube of scale 0.3 put the text 0.6
      // above the cube's centre.
      label->transform()->SetLocalPosition(Vector3(0, 2, 0));
      label->AddComponent<TextMesh>();
    }
    if (!marker) continue;
    marker->transform()->SetParent(transform(), true);
    if (auto* r = marker->GetComponent<Renderer>())
      r->SetSharedMaterial(Material::Unlit(p->type == CoverPoint::Type::Crouch ? Color::blue() : Color(0, 1, 0, 1)));
    if (auto* text = marker->GetComponentInChildren<TextMesh>()) text->SetText(std::to_string(p->coverage));
    coverPointMarkers.emplace_back(marker);
  }
}

void PathfindingManager::OnGUI() {
  if (!renderingNavMesh && !cacheGenerationMode) return;
  // Beside the map editor's panels when the editor is there.
  const bool editor = FindObjectOfType<MapEditor>() != nullptr;
  // The offsets shift the whole block: the white label starts at (5, 0) without the editor and at
  // (240, 35) with it, and the cache message stands 20 lower in both cases.
  const float x = editor ? 235.0f : 0.0f, y = editor ? 35.0f : 0.0f;
  const Color black(0, 0, 0, 1);
  if (renderingNavMesh) {
    // Each text is drawn twice, black and one pixel off first, then coloured on top. The order
    // matters, as the later label covers the earlier one and the black remains as a shadow.
    DebugGui::Label(Rect(x + 6, y + 1, 1000, 20), displayLabel, black);
    DebugGui::Label(Rect(x + 5, y + 0, 1000, 20), displayLabel, Color::white());
    DebugGui::Label(Rect(x + 6, y + 21, 1000, 20), cacheMessage, black);
    DebugGui::Label(Rect(x + 5, y + 20, 1000, 20), cacheMessage, cacheError ? Color::red() : Color::white());
  } else {
    DebugGui::Label(Rect(x + 10, y + 10, 1000, 20), "SCANNING PATHFINDING & GENERATING NAVMESH. THIS MAY TAKE A WHILE!",
                    black);
  }
}

// ---- custom level set-up

bool PathfindingManager::HasNavigationNodes() const {
  // A graph slot may be empty, so each one is tested before its node count is read. One node in
  // any graph is enough for true.
  NavWorld* w = world();
  if (!w) return false;
  for (int i = 0; i < w->GraphCount(); ++i)
    if (const NavGraph* g = w->graph(i); g && g->NodeCount() > 0) return true;
  return false;
}

bool PathfindingManager::SceneHasGraphCache() { return FindObjectOfType<CustomGraphCache>() != nullptr; }

void PathfindingManager::SetupCustomLevelPathfinding() {
  if (graphsFromLevelFile) {
    Log::Info("Using the navigation graphs stored with the level");
    return;
  }
  CustomGraphCache* bundled = FindObjectOfType<CustomGraphCache>();
  // The navigation graphs and the cover points only count as a pair; with one of them missing the
  // level is scanned as if neither were there.
  if (bundled && bundled->cache && bundled->cacheCoverPoints) {
    Log::Info("Loading bundled graphcache");
    try {
      // The cover stream is checked whole before the graphs are replaced, so a refused cache
      // changes nothing before the scan.
      CoverPointList cover = CoverPointList::FromBytes(bundled->cacheCoverPoints->bytes);
      LoadCustomGraphCache(*bundled->cache);
      cover.Instantiate(transform());
      return;
    } catch (const std::exception& e) {
      // The exception stops here and control falls through to the scan below, so a bad cache costs
      // loading time but the level is still set up.
      Log::Error("Bundled graphcache refused, scanning pathfinding instead: " + std::string(e.what()));
    }
  } else {
    Log::Info("No bundled graphcache found, scanning pathfinding");
  }
  ScanCustomLevel();
}

void PathfindingManager::LoadCustomGraphCache(const TextAsset& asset) {
  NavWorld* w = world();
  if (!w) throw NavError("the path-finding manager has no path-finding component");
  // The size is tested before anything is parsed, so an oversized asset leaves the current graphs
  // alone. The limit is 256 << 20 = 268435456 bytes, and a cache of exactly that size is accepted.
  if (asset.bytes.size() > MAX_GRAPH_CACHE_BYTES)
    throw NavError(asset.name + ": the navigation cache is larger than " + std::to_string(MAX_GRAPH_CACHE_BYTES) + " bytes");
  try {
    w->DeserializeGraphs(asset.bytes);
  } catch (const NavError& e) {
    // Rethrown with the asset's name in front, since the parser only sees bytes and cannot tell
    // which asset they came from.
    throw NavError(asset.name + ": " + e.what());
  }
  // Everything kept about the old graphs goes only after the load succeeded, because a refused
  // cache leaves those graphs in use. Old entries in avoidanceOriginals_ would make
  // RevertAvoidanceBoxes put values of vanished nodes onto the new ones, and graphToBox would name
  // boxes the loaded graphs were not built from.
  ForgetAlternativePathMarks();
  graphToBox.clear();
  avoidanceOriginals_.clear();
  // The links find their mesh nodes through the graph masks of the graphs just loaded (a scan
  // sets them up before its graphs are made).
  SetupGraphMasks();
  PathfindingLink::RebuildAll(*w);
}

bool PathfindingManager::LoadCustomCoverPoints(const TextAsset& asset) {
  return CoverPointList::Deserialize(transform(), asset);
}

void PathfindingManager::LoadCustomCoverPoints(std::span<const uint8_t> stream) {
  CoverPointList::Deserialize(transform(), stream);
}

bool PathfindingManager::GenerateNavmeshCache(const std::string& path, bool withEditorSettings) {
  // The success text is set in advance and replaced in the catch block, so cacheMessage and
  // cacheError describe this attempt and not an earlier one. OnGUI draws the message in red when
  // cacheError is set.
  cacheMessage = "Navmesh cache saved to " + path;
  cacheError = false;
  try {
    NavWorld* w = world();
    if (!w) throw NavError("the path-finding manager has no path-finding component");
    File::WriteAllBytes(path, w->SerializeGraphs(withEditorSettings));
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, "writing the navmesh cache");
    cacheMessage = std::string("Unable to write navmesh cache file, ") + e.what();
    cacheError = true;
    return false;
  }
}

std::vector<uint8_t> PathfindingManager::GenerateCoverPointList() {
  return CoverPointList::Serialize(GetComponentsInChildren<CoverPoint>(true));
}

bool PathfindingManager::GenerateCoverPointList(const std::string& path) {
  return CoverPointList::Serialize(GetComponentsInChildren<CoverPoint>(true), path);
}

std::string PathfindingManager::CoverPointListPath(const std::string& navCachePath) {
  const std::string ext = ".bytes";
  // The length test must come first: for a shorter path the subtraction would wrap around and
  // compare would throw std::out_of_range. The match is case-sensitive, so "a.BYTES" is refused.
  if (navCachePath.size() < ext.size() || navCachePath.compare(navCachePath.size() - ext.size(), ext.size(), ext) != 0)
    return {};
  // For "a/b.bytes" the length is 9 and the ending takes 6, so the first 3 characters "a/b" are
  // kept and the result is "a/b_coverpoints.bytes".
  return navCachePath.substr(0, navCachePath.size() - ext.size()) + "_coverpoints.bytes";
}

bool PathfindingManager::GenerateLevelCaches(const std::string& path) {
  std::string coverPath = CoverPointListPath(path);
  // The path is checked before the scan, so a wrong ending is reported at once instead of after a
  // long scan.
  if (coverPath.empty()) {
    cacheMessage = "Unable to write navmesh cache file, the path must end in .bytes: " + path;
    cacheError = true;
    Log::Error(cacheMessage);
    return false;
  }
  ScanCustomLevel();
  // The two files are a pair: both are written to temporaries and renamed together, so a failure
  // leaves the old pair whole.
  bool ok = true;
  try {
    NavWorld* w = world();
    if (!w) throw NavError("the path-finding manager has no path-finding component");
    // Both byte arrays are complete before the first file is touched, so a failure while
    // serialising either one cannot disturb the files on disk.
    const std::vector<uint8_t> graphs = w->SerializeGraphs(false);
    const std::vector<uint8_t> cover = GenerateCoverPointList();
    File::WriteAllBytesTogether({{path, graphs}, {coverPath, cover}});
    cacheMessage = "Navmesh cache saved to " + path + ", cover points to " + coverPath;
    cacheError = false;
  } catch (const std::exception& e) {
    Log::Exception(e, "writing the navmesh and cover point caches");
    cacheMessage = "Unable to write the navmesh cache " + path + " and its cover points " + coverPath +
                   " (both files are left as they were): " + e.what();
    cacheError = true;
    ok = false;
  }
  // This and the display also run after a failed write; the failure is still reported through ok
  // and cacheMessage.
  ApplyAvoidanceBoxes();
  DisplayNavmeshes();
  return ok;
}

void PathfindingManager::CreateRelevantPointsForCustomLevel() {
  // The points have to exist before the graph scan, since they decide which mesh areas stay
  // walkable. CustomLevelScan therefore places them in its stage 0. Only Ground points are made
  // here.
  auto add = [](const Vector3& at, PathfindingRelevantPoint::Type type) {
    GameObject* go = GameObject::Create("Relevant Pathfinding Point");
    go->transform()->SetPosition(at + Vector3(0, 1, 0));
    go->AddComponent<PathfindingRelevantPoint>()->type = type;
  };
  for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>())
    if (sp->isRelevantPathfindingPoint) add(sp->transform()->position(), PathfindingRelevantPoint::Type::Ground);
}

// One call does one stage, except that stage 1 takes as many calls as the graph scan has steps. If
// a step throws, stage_ is not advanced. Calls after the end change nothing and repeat the last
// progress.
PathfindingManager::Progress PathfindingManager::CustomLevelScan::Step() {
  PathfindingManager& m = *manager_;
  switch (stage_) {
    case 0:
      m.CreateRelevantPointsForCustomLevel();
      stage_ = 1;
      return {0.0f, "Placing relevant pathfinding points"};
    case 1: {
      Progress p = scan_.Step();
      if (scan_.done()) stage_ = 2;
      return p;
    }
    case 2: {
      CoverPlacer* placer = m.gameObject()->GetComponent<CoverPlacer>();
      // A placer already on the manager's object is reused with its own settings; one is added
      // only when there is none, so repeated scans do not pile up components.
      if (!placer) placer = m.gameObject()->AddComponent<CoverPlacer>();
      placer->Generate();
      stage_ = 3;
      return {1.0f, "Cover points placed"};
    }
    default:
      return {1.0f, "Cover points placed"};
  }
}

void PathfindingManager::ScanCustomLevel() {
  try {
    // An exception leaves the loop for good, so the stages after the failed one are skipped. The
    // caller gets no return value or exception and continues after a failed scan too.
    CustomLevelScan scan = ScanCustomLevelAsync();
    while (!scan.done()) scan.Step();
  } catch (const std::exception& e) {
    Log::Exception(e, "scanning the custom level");
  }
}

}  // namespace fp
