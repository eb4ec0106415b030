// The built-in maps as match levels: each side's base is a capture point that can fall, the
// other points start neutral so both sides start alike, every point is linked into the front, and
// on each map the first owners follow reverse mode, configured flags and a game-mode level layout.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/actor_manager.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/find_objects.h"
#include "modes/capture_point.h"
#include "modes/game_mode_base.h"
#include "modes/game_mode_level_layout.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

struct MapCase {
  const char* map;
  const char* blueBase;
  const char* redBase;
  const char* front;  // a point of the front line, neutral at the start
};
const MapCase MAPS[] = {{"island", "Blue base", "Red base", "Lighthouse"},
                        {"urban", "Blue depot", "Red depot", "Town hall"},
                        {"coastal", "Blue camp", "Red camp", "Bridgehead"}};

class BuiltInMapModesTest : public test::EngineTest {
 protected:
  // The map's scene with a game manager (the match parameters) and a plain mode on it.
  GameModeBase* Load(const MapCase& c, bool reverse, bool configFlags) {
    Engine::Reset();
    EXPECT_TRUE(GameContent::BuildScene("maps", c.map));
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    Engine::RunFrames(1, 0.02f);
    gm->session.gameModeParameters.reverseMode = reverse;
    gm->session.gameModeParameters.configFlags = configFlags;
    ActorManager::instance->StartGame();
    SpawnPointNeighborManager::instance->StartGame();
    return GameObject::Create("Mode")->AddComponent<GameModeBase>();
  }
  static std::map<std::string, CapturePoint*> Points() {
    std::map<std::string, CapturePoint*> out;
    for (CapturePoint* p : FindObjectsOfType<CapturePoint>()) out[p->gameObject()->name()] = p;
    return out;
  }
  GameManager* gm = nullptr;
};

TEST_F(BuiltInMapModesTest, BasesCanFallAndTheOtherPointsStartNeutralAndLinked) {
  for (const MapCase& c : MAPS) {
    SCOPED_TRACE(c.map);
    GameModeBase* mode = Load(c, false, false);
    mode->SetupOwnersDefault(false);
    // Every spawn point of the map is a capture point: a side that loses all of them loses.
    EXPECT_EQ(FindObjectsOfType<SpawnPoint>().size(), FindObjectsOfType<CapturePoint>().size());
    int owned[2] = {0, 0};
    for (auto& [name, p] : Points()) {
      EXPECT_TRUE(p->canCapture) << name;
      EXPECT_FALSE(p->allNeighbors.empty()) << name;
      if (p->owner >= 0) ++owned[p->owner];
      else EXPECT_EQ(static_cast<int>(p->defaultOwner), -1) << name;
    }
    auto points = Points();
    ASSERT_TRUE(points.count(c.blueBase) && points.count(c.redBase) && points.count(c.front));
    EXPECT_EQ(points[c.blueBase]->owner, 0);
    EXPECT_EQ(points[c.redBase]->owner, 1);
    EXPECT_EQ(points[c.front]->owner, -1);
    EXPECT_EQ(owned[0], 1);
    EXPECT_EQ(owned[1], 1);
    // A base spawns its side on its own markers; the bases are not neighbours of each other.
    EXPECT_TRUE(points[c.blueBase]->spawnpointContainer && points[c.redBase]->spawnpointContainer);
    EXPECT_FALSE(points[c.blueBase]->IsNeighborTo(points[c.redBase]));
  }
}

TEST_F(BuiltInMapModesTest, ReverseModeConfiguredFlagsAndALevelLayoutSetTheFirstOwners) {
  struct Case {
    const char* name;
    bool reverse, configFlags, layout;
    // Owners of the blue base, the red base and the front point.
    int blue, red, front;
  };
  const Case cases[] = {
      {"defaults", false, false, false, 0, 1, -1},
      {"reverse swaps the bases, the front stays neutral", true, false, false, 1, 0, -1},
      {"configured flags give the neutral front to red", false, true, false, 0, 1, 1},
      {"configured flags in reverse give it to blue", true, true, false, 1, 0, 0},
      {"a point-match layout without default owners: only its picks", false, false, true, -1, 1, 0},
      {"the same layout in reverse", true, false, true, -1, 0, 1},
  };
  for (const MapCase& m : MAPS)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m.map) + ": " + c.name);
      GameModeBase* mode = Load(m, c.reverse, c.configFlags);
      mode->gameModeType = GameModeType::PointMatch;
      auto points = Points();
      if (c.layout) {
        auto* layout = GameObject::Create("Layout")->AddComponent<GameModeLevelLayout>();
        layout->gameMode = GameModeType::PointMatch;
        layout->useDefaultOwners = false;
        layout->blueSpawns.emplace_back(points[m.front]);
        layout->redSpawns.emplace_back(points[m.redBase]);
        ASSERT_EQ(GameModeBase::FindLevelLayout(GameModeType::PointMatch), layout);
        mode->ApplyLevelLayout(layout);
      }
      mode->SetupOwnersDefault(false);
      EXPECT_EQ(points[m.blueBase]->owner, c.blue);
      EXPECT_EQ(points[m.redBase]->owner, c.red);
      EXPECT_EQ(points[m.front]->owner, c.front);
    }
}

}  // namespace
}  // namespace fp
