#include <gtest/gtest.h>

#include "ai/cover_manager.h"
#include "ai/cover_placer.h"
#include "ai/custom_graph_cache.h"
#include "ai/pathfinding_manager.h"
#include "core/game_content.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "modes/spawn_point.h"
#include "support/engine_fixture.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

class IslandLevelTest : public EngineTest {
 protected:
  struct Level {
    int walkableNodes = 0;
    size_t coverPoints = 0;
  };
  // Builds a map and sets up its navigation as the match start does.
  static Level SetUpIsland(bool withCaches, const char* map = "island") {
    EXPECT_TRUE(GameContent::BuildScene("maps", map));
    // The game sets a level up a frame after building it; physics queries differ before the
    // first step after colliders were added.
    Engine::RunFrames(1, 0.02f);
    PathfindingManager* m = PathfindingManager::instance.get();
    EXPECT_NE(m, nullptr);
    if (!m) return {};
    m->pathfinder->SetThreadCount(0);
    if (!withCaches)
      for (CustomGraphCache* c : FindObjectsOfType<CustomGraphCache>()) Object::DestroyImmediate(c);
    m->SetupCustomLevelPathfinding();
    CoverManager::instance->StartGame();
    Level l;
    m->world()->ForEachNode(-1, [&](NavNodeRef, NavNode& n) { l.walkableNodes += n.walkable(); });
    l.coverPoints = CoverManager::instance->coverPoints.size();
    return l;
  }
};

TEST_F(IslandLevelTest, IslandDocumentLoadsItsPackagedCachesAndTheyMatchAScan) {
  LogCapture log;
  Level cached = SetUpIsland(true);
  EXPECT_TRUE(log.Contains("Loading bundled graphcache"));
  EXPECT_FALSE(log.Contains("Scanning graphs..."));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_GT(cached.coverPoints, 50u);
  EXPECT_EQ(FindObjectsOfType<SpawnPoint>().size(), 7u);  // two bases and five capture points
  EXPECT_EQ(WaterLevel::GetHeight(), 0.0f);
  EXPECT_NE(FindObjectOfType<CoverPlacer>(), nullptr);
  EXPECT_GT(CoverManager::instance->gridSize, 0);

  // The packaged caches hold what a scan of the document gives now (regenerate them with
  // "flagpoint --headless -generatenavcache content/maps/island_navcache.bytes" after a change).
  Engine::Reset();
  LogCapture scanLog;
  Level scanned = SetUpIsland(false);
  EXPECT_TRUE(scanLog.Contains("No bundled graphcache found, scanning pathfinding"));
  EXPECT_EQ(scanned.walkableNodes, cached.walkableNodes);
  EXPECT_EQ(scanned.coverPoints, cached.coverPoints);
}

// Every other built-in map ships caches as the island does, and they hold what a scan gives now
// (regenerate with "flagpoint --headless --map NAME -generatenavcache content/maps/NAME_navcache.bytes").
TEST_F(IslandLevelTest, EveryMapsPackagedCachesMatchAScan) {
  for (const char* map : {"urban", "coastal"}) {
    SCOPED_TRACE(map);
    Engine::Reset();
    LogCapture log;
    Level cached = SetUpIsland(true, map);
    EXPECT_TRUE(log.Contains("Loading bundled graphcache"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_GT(cached.coverPoints, 50u);
    Engine::Reset();
    Level scanned = SetUpIsland(false, map);
    EXPECT_EQ(scanned.walkableNodes, cached.walkableNodes);
    EXPECT_EQ(scanned.coverPoints, cached.coverPoints);
  }
}

}  // namespace
}  // namespace fp::test
