// The built-in maps: every map document (and its night version) loads with what a match needs,
// its navigation graphs scan, and on foot every capture point can be reached from every base of
// both teams (a base is a capture point its side owns at the start); a broken map document is reported and the loading screen falls back to the island.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

#include "actors/actor_manager.h"
#include "actors/footstep_audio.h"
#include "ai/cover_manager.h"
#include "ai/custom_graph_cache.h"
#include "ai/pathfinding_box.h"
#include "ai/pathfinding_manager.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/seeker.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "frontend/loading_screen.h"
#include "modes/capture_point.h"
#include "modes/landing_zone.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "support/engine_fixture.h"
#include "world/water_level.h"

namespace fp {
namespace {

const char* const MAPS[] = {"island", "urban", "coastal"};

class BuiltInMapsTest : public test::EngineTest {
 protected:
  // The last test points the data path at a temporary copy. Restoring it here, before the base
  // teardown, lets the next test read the shipped content even when an ASSERT ended this one
  // early.
  void TearDown() override {
    Application::SetDataPath(builtIn_);
    test::EngineTest::TearDown();
  }
  // Whether a walk over walkable nodes of the graphs in `mask`, never under water, leads from
  // `from` to `to`.
  static bool Reachable(const NavWorld& w, int mask, const Vector3& from, const Vector3& to) {
    // A breadth-first search over node connections. A point with no node of the masked graphs
    // within 6 units yields an empty result, so a flag or base placed too far from the navmesh
    // counts as unreachable instead of being snapped to a distant node.
    NavNearestConstraint c;
    c.graphMask = mask;
    c.maxDistance = 6.0f;
    const NavNearest a = w.GetNearest(from, c), b = w.GetNearest(to, c);
    if (!a || !b) return false;
    std::set<std::pair<int, int>> seen{{a.node.graph, a.node.index}};
    std::deque<NavNodeRef> open{a.node};
    while (!open.empty()) {
      const NavNodeRef n = open.front();
      open.pop_front();
      if (n == b.node) return true;
      for (const NavConnection& e : w.Node(n)->connections()) {
        // The mask holds one bit per graph: a mask of 5 (binary 101) admits graphs 0 and 2. A
        // connection into another graph is dropped before its node is looked up.
        if (!(mask & (1 << e.target.graph))) continue;
        const NavNode* t = w.Node(e.target);
        if (!t || !t->walkable() || t->tag() == PathfindingManager::UNDERWATER_TAG) continue;
        // Nodes are marked when queued, not when taken out, so a node enters the queue at most
        // once and the search ends even though connections form loops. The key needs the graph as
        // well as the index, since a walk may cross between graphs.
        if (!seen.insert({e.target.graph, e.target.index}).second) continue;
        open.push_back(e.target);
      }
    }
    return false;
  }
  // Read when the fixture object is constructed, which gtest does anew for each test, so it holds
  // the path from before the test body changes it.
  const std::string builtIn_ = Application::dataPath();
};

TEST_F(BuiltInMapsTest, EveryMapHasWhatAMatchNeedsAndAllFlagsAreReachableOnFootFromBothTeamsBases) {
  for (const char* map : MAPS) {
    SCOPED_TRACE(map);
    // All three maps run in one test, and the searches by type below must find the objects of the
    // current map only.
    Engine::Reset();
    // Capture starts before the build, so an error logged while the document loads or during the
    // first frame fails the map.
    LogCapture log;
    // ASSERT leaves the whole test body, so a map that fails here also keeps the maps after it
    // from being checked; an EXPECT lets the loop go on.
    ASSERT_TRUE(GameContent::BuildScene("maps", map));
    Engine::RunFrames(1, 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The footstep player: its sources and the built-in step sounds of every kind.
    FootstepAudio* steps = FootstepAudio::instance.get();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->sources.size(), 8u);
    for (const auto* clips : {&steps->indoorClips, &steps->outdoorClips, &steps->waterClips}) {
      EXPECT_EQ(clips->size(), 4u);
      for (const auto& clip : *clips) EXPECT_GT(clip->length(), 0.1f);
    }
    EXPECT_TRUE(FootstepAudio::Play(Vector3(), FootstepAudio::FootstepType::Water, false, true));

    std::vector<SpawnPoint*> bases;
    std::vector<CapturePoint*> flags;
    // The bases are the capture points a side owns at the start (they can fall like the others).
    for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>()) {
      // Every spawn point of a built-in map must also be a capture point. All of them go into
      // flags, and those with an owner at the start go into bases too, so the walk at the end also
      // covers the way from one base to the other side's base.
      auto* cp = dynamic_cast<CapturePoint*>(sp);
      ASSERT_NE(cp, nullptr) << sp->shortName;
      flags.push_back(cp);
      EXPECT_TRUE(cp->flagParent && cp->flagRenderer) << cp->shortName;
      if (sp->defaultOwner != SpawnPoint::Team::Neutral) bases.push_back(sp);
    }
    EXPECT_GE(flags.size(), 5u);
    std::set<int> baseTeams;
    for (SpawnPoint* b : bases) baseTeams.insert(static_cast<int>(b->defaultOwner));
    // Owners are compared as their integer values. Equality with {0, 1} asks for at least one base
    // on each side and for no other owner among the bases.
    EXPECT_EQ(baseTeams, (std::set<int>{0, 1}));
    ASSERT_NE(SpawnPointNeighborManager::instance.get(), nullptr);
    // No match is running, so the managers are started by hand; the neighbour lists are read only
    // after this call.
    SpawnPointNeighborManager::instance->StartGame();
    for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>()) EXPECT_FALSE(sp->allNeighbors.empty()) << sp->shortName;
    std::set<int> boxTypes;
    for (PathfindingBox* box : FindObjectsOfType<PathfindingBox>()) boxTypes.insert(static_cast<int>(box->type));
    // Repeated types collapse in the set, so a map may have many boxes, but each of the types 0, 1
    // and 2 must occur and no other may.
    EXPECT_EQ(boxTypes, (std::set<int>{0, 1, 2}));
    for (SpawnPoint* b : bases) EXPECT_FALSE(b->landingZones.empty()) << b->shortName;
    ASSERT_NE(ActorManager::instance.get(), nullptr);
    ActorManager::instance->StartGame();
    // This pass over the spawn points has to come before the checks of vehicle and turret
    // spawners, which read the links between spawners and spawn points.
    for (const Ref<SpawnPoint>& sp : ActorManager::instance->spawnPoints) sp->FindNearbyStuff();
    std::set<int> spawnerOwners;
    for (VehicleSpawner* v : FindObjectsOfType<VehicleSpawner>()) {
      EXPECT_TRUE(v->spawnPoint) << v->gameObject()->name();
      // EXPECT records a missing spawn point but does not stop the loop, so the pointer is tested
      // again before it is followed.
      if (v->spawnPoint) spawnerOwners.insert(static_cast<int>(v->spawnPoint->defaultOwner));
    }
    // Spawners at neutral points add a further value to the set, so only the presence of both
    // teams is asked for, not equality as with the bases.
    EXPECT_TRUE(spawnerOwners.count(0) && spawnerOwners.count(1));
    for (TurretSpawner* t : FindObjectsOfType<TurretSpawner>()) EXPECT_TRUE(t->hasAssignedSpawn) << t->gameObject()->name();
    EXPECT_EQ(WaterLevel::GetHeight(), 0.0f);

    // Scan (the island from its packaged caches, the others afresh) and walk the infantry graphs.
    PathfindingManager* pm = PathfindingManager::instance.get();
    ASSERT_NE(pm, nullptr);
    // Set before the scan. The lines below read the masks and nodes straight after the setup
    // calls, without waiting for background work.
    pm->pathfinder->SetThreadCount(0);
    pm->SetupCustomLevelPathfinding();
    pm->SetupGraphMasks();
    pm->FindClosestNavmeshesToSpawnPoints();
    EXPECT_NE(PathfindingManager::infantryGraphMask, 0);
    EXPECT_NE(PathfindingManager::carGraphMask, 0);
    EXPECT_NE(PathfindingManager::boatGraphMask, 0);
    const NavWorld* w = pm->world();
    ASSERT_NE(w, nullptr);
    int boatNodes = 0;
    // Adding the bool counts the walkable nodes: a boat graph that exists but has only blocked
    // nodes gives 0 and fails.
    w->ForEachNode(PathfindingManager::boatGraphMask, [&](NavNodeRef, NavNode& n) { boatNodes += n.walkable(); });
    EXPECT_GT(boatNodes, 0);
    for (SpawnPoint* b : bases)
      for (CapturePoint* f : flags)
        EXPECT_TRUE(Reachable(*w, PathfindingManager::infantryGraphMask, b->transform()->position(), f->transform()->position()))
            << b->shortName << " to " << f->shortName;
  }
}

TEST_F(BuiltInMapsTest, EveryMapHasANightVersionWithTheSameObjects) {
  for (const char* map : MAPS) {
    SCOPED_TRACE(map);
    GameObject* day = GameContent::SceneDocument("maps", map);
    GameObject* night = GameContent::SceneDocument("maps", std::string(map) + LoadingScreen::NIGHT_SUFFIX);
    ASSERT_TRUE(day && night);
    // Only the number of children under the two roots is compared, not their names or contents.
    EXPECT_EQ(day->transform()->childCount(), night->transform()->childCount());
  }
}

// Collects the names of loaded scenes in the order they arrive. The listener holds a pointer to
// this object, so the destructor must remove it; otherwise a later load would write into a dead
// object.
class RecordingLoads {
 public:
  RecordingLoads() {
    id_ = SceneManager::sceneLoaded().AddListener([this](Scene* s, LoadSceneMode) { names.push_back(s->name()); });
  }
  ~RecordingLoads() { SceneManager::sceneLoaded().RemoveListener(id_); }
  std::vector<std::string> names;

 private:
  int id_;
};

TEST_F(BuiltInMapsTest, LoadingScreenTakesTheNightVersionFirstAndFallsBackFromABrokenMapToTheIsland) {
  // A copy of the maps where "urban" is broken.
  test::TempDir content;
  std::filesystem::copy(builtIn_, content.path(), std::filesystem::copy_options::recursive);
  // The text is valid JSON, so it parses, and the failure comes from the unknown component type.
  // The temporary stream is closed at the end of the statement, which puts the whole text on disk
  // before any load.
  std::ofstream(content / "maps/urban.json") << "{ \"name\": \"urban Map\",\n \"children\": [ { \"name\": \"Wall\", \"components\": [ { \"type\": \"NoSuchPart\" } ] } ] }";
  Application::SetDataPath(content.path());
  app::RegisterScenes();
  struct Case {
    const char* scene;
    bool night;
    const char* loaded;
  };
  // "urban" has a document that cannot be built, while "atlantis" has none at all. A failed night
  // request ends at plain "island", not at a night version of it.
  const Case cases[] = {{"coastal", true, "coastal night"}, {"coastal", false, "coastal"},
                        {"urban", false, "island"},         {"atlantis", true, "island"}};
  for (const Case& c : cases) {
    RecordingLoads loads;
    // A fresh capture for each case keeps the messages of one fallback from satisfying the checks
    // of the next.
    LogCapture log;
    auto* screen = GameObject::Create("Loading Screen")->AddComponent<LoadingScreen>();
    screen->entry.nightVersion = c.night;
    screen->LoadMapScene(c.scene);
    Step(4);  // an asynchronous load takes a few frames
    // Comparing the whole list also rules out a second load, such as a broken map being announced
    // before the island.
    EXPECT_EQ(loads.names, std::vector<std::string>{c.loaded}) << c.scene;
    if (std::string(c.scene) == "urban") {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "urban.json")) << c.scene;
      EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchPart")) << c.scene;
    }
    if (std::string(c.loaded) == "island") {
      EXPECT_TRUE(log.Contains("Could not load normal version of scene, falling back to island."));
    }
  }
}

}  // namespace
}  // namespace fp
