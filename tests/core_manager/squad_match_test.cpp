// A headless point match on "island" as the program plays it, 30 bots a side brought in by the
// respawn waves with the default orders: the squads carry their orders out, so within three
// simulated minutes capture points change owner, soldiers of both teams die and score for the other
// side by its flags, and no bot ordered to move stands still for a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "app/scene_catalogue.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "frontend/instant_action_maps.h"
#include "modes/actor_spawner.h"
#include "modes/capture_point.h"
#include "app/match_flow.h"
#include "modes/point_match.h"
#include "scripting/vornscript_manager.h"
#include "weapons/weapon.h"
#include "world/water_level.h"
#include "support/engine_fixture.h"
#include "support/frame_thread_paths.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int MATCH_SECONDS = 180;
constexpr int SAMPLE_FRAMES = 30;
constexpr float STILL_RADIUS = 2.0f;

class SquadMatchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterScenes();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Step(1, STEP);
  }
  static bool InScene(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
  }
  // Where a bot last moved off and when, while its squad holds an order to go somewhere.
  struct Stillness {
    Vector3 anchor;
    float since = 0.0f;
  };
  // Path searches on the frame's own thread: the match then plays the same way on every run.
  test::FrameThreadPaths framePaths;
};

// The bot's squad has an attack or move order that is not done, and does not stand where the
// order wants it (holding position there is what the order asks).
bool OrderedToMove(const AiActorController* bot) {
  const Squad* s = bot->squad.get();
  const Order* o = s ? s->order.get() : nullptr;
  return o && (o->type == Order::OrderType::Attack || o->type == Order::OrderType::Move) && !s->OrderIsDone() &&
         !s->IsHoldingPosition();
}

TEST_F(SquadMatchTest, OnIslandSquadsTakePointsBothSidesLoseSoldiersAndNoBotOrderedToMoveStandsStill) {
  ASSERT_TRUE(InScene("MainMenu"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->defaultGameModePrefab ? gm->defaultGameModePrefab->GetComponent<PointMatch>() : nullptr, nullptr);
  InstantActionMaps::MapEntry entry;
  entry.name = "Island";
  entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  // The player's soldier and 30 bots on each side.
  parameters.actorCount = 61;
  parameters.playerTeam = 0;
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame && ActorManager::instance); ++i) Step(1, STEP);
  ASSERT_TRUE(InScene("island"));
  ActorManager* am = ActorManager::instance.get();
  ASSERT_NE(am, nullptr);
  std::array<int, 2> bots{0, 0};
  for (const Ref<AiActorController>& c : am->aiActorControllers)
    if (c && c->actor) ++bots.at(static_cast<size_t>(c->actor->team));
  ASSERT_EQ(bots, (std::array<int, 2>{30, 30}));
  if (Actor* player = am->player.get()) player->isInvulnerable = true;
  auto* mode = dynamic_cast<PointMatch*>(GameModeBase::instance.get());
  ASSERT_NE(mode, nullptr) << "the default match is a point match";

  std::map<const CapturePoint*, int> initialOwner;
  for (const Ref<SpawnPoint>& sp : am->spawnPoints)
    if (auto* cp = dynamic_cast<CapturePoint*>(sp.get())) initialOwner[cp] = cp->owner;
  std::set<const CapturePoint*> changed;
  std::map<const AiActorController*, Stillness> still;
  float longestStill = 0.0f;
  std::string stillest;
  std::array<bool, 2> died{false, false};
  // Each bot's first spawn: at its spawn point on the island's ground (above the sea, some of the
  // points lie on the beach), named and holding a weapon of its rolled loadout.
  std::set<const Actor*> seenAlive;
  std::array<int, 2> spawned{0, 0};
  const int spawnListener = VornscriptManager::events().onActorSpawn.AddListener([&](Actor* a) {
    if (!a->aiControlled || !seenAlive.insert(a).second) return;
    ++spawned.at(static_cast<size_t>(a->team));
    EXPECT_GT(a->Position().y, WaterLevel::GetHeight()) << a->gameObject()->name() << " spawned off the island";
    EXPECT_FALSE(WaterLevel::IsInWater(a->Position())) << a->gameObject()->name() << " spawned in the sea";
    EXPECT_FALSE(a->gameObject()->name().empty());
    EXPECT_NE(a->activeWeapon.get(), nullptr) << a->gameObject()->name() << " holds nothing";
  });
  for (int frame = 0; frame < MATCH_SECONDS * 60; frame += SAMPLE_FRAMES) {
    for (int i = 0; i < SAMPLE_FRAMES; ++i) {
      Step(1, STEP);
      app::DeployPlayerWhenDead();
    }
    const float now = static_cast<float>(frame + SAMPLE_FRAMES) * STEP;
    for (const auto& [cp, owner] : initialOwner)
      if (cp->owner != owner) changed.insert(cp);
    for (const Ref<AiActorController>& c : am->aiActorControllers) {
      const AiActorController* bot = c.get();
      const Actor* a = bot ? bot->actor.get() : nullptr;
      if (!a) continue;
      if (a->dead) died.at(static_cast<size_t>(a->team)) = true;
      auto [it, fresh] = still.try_emplace(bot, Stillness{a->Position(), now});
      Stillness& s = it->second;
      if (fresh || a->dead || !OrderedToMove(bot) || Vector3::Distance(a->Position(), s.anchor) > STILL_RADIUS) {
        s = Stillness{a->Position(), now};
        continue;
      }
      if (now - s.since > longestStill) {
        longestStill = now - s.since;
        stillest = a->gameObject()->name() + " (" + bot->squad->CurrentOrderString() + ") since " +
                   std::to_string(s.since) + " s";
      }
    }
  }
  VornscriptManager::events().onActorSpawn.RemoveListener(spawnListener);
  // A blue soldier on the south-west beach sets off its ambush: red bots of their own come in.
  int ambushed = 0;
  for (const ActorSpawner* s : FindObjectsOfType<ActorSpawner>())
    if (s->gameObject()->name() == "Beach ambush spawner" && s->hasTriggered)
      ambushed = static_cast<int>(ActorManager::ActorsOnTeam(1).size()) - 30;
  EXPECT_GE(ambushed, 0);
  EXPECT_LE(ambushed, 3);
  EXPECT_EQ(spawned, (std::array<int, 2>{30, 30 + ambushed})) << "the waves (and the ambush) brought every bot in";
  EXPECT_GE(changed.size(), 3u) << "capture points that changed owner";
  EXPECT_TRUE(died[0]) << "a soldier of team 0 died";
  EXPECT_TRUE(died[1]) << "a soldier of team 1 died";
  EXPECT_LE(longestStill, 60.0f) << stillest;
  EXPECT_GT(mode->blueScore + mode->redScore, 0) << "deaths scored for the side holding flags";
  EXPECT_GT(mode->blueFlags + mode->redFlags, 0);
}

}  // namespace
}  // namespace fp::test
