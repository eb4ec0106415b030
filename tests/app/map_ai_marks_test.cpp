// The AI's marks placed in the game's own documents, seen in the program's matches: the island's
// path-finding link over a low wall lets a bot's path (and the bot) climb over instead of walking
// round, and the test mode's target dummy draws the mode's lone bot's fire and counts its hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/pathfinding_link.h"
#include "ai/ai_actor_controller.h"
#include "ai/forced_ai_target.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "app/match_flow.h"
#include "core/extensions.h"
#include "core/game_manager.h"
#include "engine/anim/human_body_bones.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/nav/nav_world.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/scene/find_objects.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_ui.h"
#include "island_play_fixture.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_ui.h"
#include "modes/spawn_point.h"
#include "modes/spawner.h"
#include "modes/test_mode.h"
#include "modes/test_objective.h"
#include "support/frame_thread_paths.h"
#include "vehicles/vehicle.h"

namespace fp {
namespace {

template <class T>
T* Named(const std::string& name) {
  for (T* c : FindObjectsOfType<T>())
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

float Flat(const Vector3& a, const Vector3& b) { return Vector2(a.x - b.x, a.z - b.z).magnitude(); }

float PathLength(const NavPath& p) {
  float length = 0.0f;
  for (size_t i = 1; i < p.vectorPath.size(); ++i) length += Vector3::Distance(p.vectorPath[i - 1], p.vectorPath[i]);
  return length;
}

class WallVaultTest : public IslandPlayTest {};

TEST_F(WallVaultTest, TheLinkOverTheLowWallShortensPathsAndABotClimbsOverIt) {
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  PathfindingLink* link = Named<PathfindingLink>("Wall vault");
  ASSERT_NE(link, nullptr) << "the island has a link over a low wall";
  ASSERT_TRUE(link->IsOk());
  ASSERT_TRUE(link->startNode && link->endNode) << "the link's nodes are made on the loaded cache's graphs";
  EXPECT_EQ(PathfindingLink::GetNodeLink(link->startNode), link);
  EXPECT_EQ(PathfindingLink::GetNodeLink(link->endNode), link);
  ASSERT_TRUE(link->connectedNode1 && link->connectedNode2) << "both ends meet the infantry mesh";

  // From 2 m before the wall to 2 m past it: over the link, not round the 10 m wall.
  const Vector3 a = link->StartPosition(), b = link->EndPosition();
  const Vector3 across = Extensions::ToGround(b - a).normalized();
  const Vector3 from = a - across * 2.0f, to = b + across * 2.0f;
  NavWorld* world = PathfindingManager::instance->world();
  PathRequest request;
  request.start = from;
  request.end = to;
  request.graphMask = PathfindingManager::infantryGraphMask;
  const NavPath path = world->FindPath(request);
  ASSERT_FALSE(path.error) << path.errorLog;
  const bool viaLink = std::any_of(path.path.begin(), path.path.end(),
                                   [&](const NavPath::Node& n) { return n.node == link->startNode; }) &&
                       std::any_of(path.path.begin(), path.path.end(),
                                   [&](const NavPath::Node& n) { return n.node == link->endNode; });
  EXPECT_TRUE(viaLink) << "the path runs over the link's two nodes";
  EXPECT_LT(PathLength(path), Flat(from, to) + 2.0f);

  // A blue bot sent across walks the link and climbs over the wall.
  Actor* bot = nullptr;
  for (const auto& ref : ActorManager::AliveActorsOnTeam(0))
    if (Actor* x = ref.get(); x && x->aiControlled && !x->seat) bot = x;
  ASSERT_NE(bot, nullptr);
  auto* ai = dynamic_cast<AiActorController*>(bot->controller.get());
  ASSERT_NE(ai, nullptr);
  bot->isInvulnerable = true;
  Vector3 start = from;
  start.y = GroundBelow(from) + 0.05f;
  ai->ChangeToSquad(nullptr);  // on its own, so no squad move takes it elsewhere
  bot->SetPositionAndRotation(start, Quaternion::LookRotation(across));
  float highest = start.y;
  int frame = 0;
  for (; frame < 60 * 8 && Flat(bot->Position(), to) > 1.0f; ++frame) {
    if (frame % 30 == 0) ai->Goto(to, true);
    Frames(1);
    if (Flat(bot->Position(), link->transform()->position() + (b - a) * 0.5f) < 1.0f)
      highest = std::max(highest, bot->Position().y);
  }
  EXPECT_LT(Flat(bot->Position(), to), 1.0f) << "the bot reaches the far side within 8 s";
  EXPECT_GT(highest, start.y + 0.6f) << "on its way it stood on the wall";
}

// The test mode on the island: the player and one blue bot; the mode's template brings a red
// target dummy that the bot always sees and shoots at, and that never dies.
class TestModeDummyTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Where the bot stands by the blue base (and so whether a wall hides the dummy) follows the
    // random numbers: the same in whatever order the cases run.
    Random::InitState(1);
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    app::MatchSettings settings;
    settings.gameModePrefab = TemplateLibrary::Find("Test Mode");
    ASSERT_TRUE(settings.gameModePrefab);
    app::StartMatchOnFirstMenu("island", false, {}, false, settings);
  }
  test::FrameThreadPaths framePaths;
};

// Every point is the player's here, so none is a front line; one press of the loadout screen's
// deploy button still brings him in at once at the registry's first point, and the bot with him.
TEST_F(TestModeDummyTest, OneDeployBringsThePlayerAndHisBotInAtTheFirstPoint) {
  SceneManager::LoadScene(0);
  int frame = 0;
  for (; frame < 60 * 60 && !(dynamic_cast<TestMode*>(GameModeBase::instance.get()) && LoadoutUi::IsOpen()); ++frame)
    Engine::RunFrames(1, STEP);
  ASSERT_TRUE(LoadoutUi::IsOpen()) << "the match opens on the loadout screen";
  ActorManager* am = ActorManager::instance.get();
  ASSERT_NE(am, nullptr);
  ASSERT_FALSE(am->spawnPoints.empty());
  for (const Ref<SpawnPoint>& sp : am->spawnPoints) {
    ASSERT_EQ(sp->owner, 0) << "the mode hands the player every point";
    EXPECT_FALSE(sp->IsFrontLine());
  }
  Actor* player = am->player.get();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->dead);
  EXPECT_EQ(MinimapUi::instance->chosenSpawnPoint.get(), nullptr) << "nothing picked on the minimap";

  LoadoutUi::instance->OnDeployClick();
  EXPECT_FALSE(player->dead) << "the player spawns on the press itself";
  SpawnPoint* first = am->spawnPoints.front().get();
  EXPECT_EQ(ActorManager::ClosestSpawnPoint(player->Position()), first);
  Actor* bot = nullptr;
  for (const Ref<Actor>& ref : am->actors)
    if (Actor* a = ref.get(); a && a->aiControlled && a->team == 0) bot = a;
  ASSERT_NE(bot, nullptr);
  EXPECT_FALSE(bot->dead) << "the bot comes in with him";
  EXPECT_EQ(ActorManager::ClosestSpawnPoint(bot->Position()), first);
  Squad* squad = player->controller->GetSquad();
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(bot->controller->GetSquad(), squad) << "in the player's squad";
  Engine::RunFrames(60, STEP);
  EXPECT_FALSE(player->dead);
}

TEST_F(TestModeDummyTest, TheLoneBotShootsTheTemplatesTargetDummy) {
  SceneManager::LoadScene(0);
  ForcedAiTarget* dummy = nullptr;
  Actor* bot = nullptr;
  int inMode = 0;
  for (int i = 0; i < 60 * 60 && !(dummy && bot); ++i) {
    Engine::RunFrames(1, STEP);
    if (!dynamic_cast<TestMode*>(GameModeBase::instance.get())) continue;
    // The player reads the loadout screen for 8 s: the mode's bot comes in with the player once
    // both have been dead for the mode's 6 s.
    if (++inMode > 60 * 8) app::DeployPlayerWhenDead();
    dummy = FindObjectOfType<ForcedAiTarget>();
    for (const auto& ref : ActorManager::AliveActorsOnTeam(0))
      if (Actor* a = ref.get(); a && a->aiControlled) bot = a;
  }
  ASSERT_NE(dummy, nullptr) << "the test mode's template places a target dummy";
  ASSERT_NE(bot, nullptr) << "the mode's one bot comes in with the player";
  EXPECT_EQ(dummy->team, 1);
  EXPECT_NE(ActorManager::instance->player.get(), dummy) << "the dummy is not taken for the player's soldier";
  EXPECT_FALSE(ActorManager::instance->player->aiControlled);
  EXPECT_EQ(ActorManager::AliveActorsOnTeam(1).size(), 1u) << "the dummy is the red side's only soldier";
  // It stands on the ground at the map's middle, its hit zone on the soldiers' hit layer.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(dummy->Position() + Vector3(0, 50, 0), Vector3::down(), hit, 100.0f, 1));
  const float ground = hit.point.y;
  EXPECT_NEAR(dummy->Position().y, ground + 1.2f, 0.05f);
  EXPECT_LT(Flat(dummy->Position(), Vector3()), 0.01f);
  // The bot turns on it and fires until it has hit it; the dummy takes every hit and lives.
  for (int i = 0; i < 60 * 60 && dummy->hits == 0; ++i) {
    Engine::RunFrames(1, STEP);
    app::DeployPlayerWhenDead();
  }
  EXPECT_GT(dummy->hits, 0) << "the bot hits the dummy within a minute";
  EXPECT_FALSE(dummy->dead);
  auto* ai = dynamic_cast<AiActorController*>(bot->controller.get());
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->target.get(), dummy) << "the dummy is the bot's target";

  // The template's development tools: the sample objectives (the dummy to shoot, the second
  // soldier's chest not to), and J drops a jeep beside the dummy.
  EXPECT_EQ(ScoreboardUi::activeScoreboardType, ScoreboardUi::ScoreboardType::Objective);
  TestObjective* objective = dummy->GetComponent<TestObjective>();
  ASSERT_NE(objective, nullptr);
  ASSERT_TRUE(objective->shoot && objective->dontShoot);
  EXPECT_EQ(objective->shoot->text->text(), TestObjective::SHOOT);
  EXPECT_EQ(objective->shoot->targetTransform.get(), dummy->transform());
  EXPECT_EQ(objective->dontShoot->text->text(), TestObjective::DONT_SHOOT);
  const Actor* second = ActorManager::instance->actors[1].get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(objective->dontShoot->targetTransform.get(), second->ragdoll->HumanBoneTransformAnimated(HumanBodyBones::Chest));
  objective->SetEnabled(false);
  EXPECT_TRUE(objective->shoot->isCompleted);
  EXPECT_TRUE(objective->dontShoot->isFailed);
  // The J key's tool drops the jeep (the K key's drops the walker).
  Spawner* drop = nullptr;
  Spawner* walkerDrop = nullptr;
  for (Spawner* s : FindObjectsOfType<Spawner>()) (s->key == KeyCode::J ? drop : walkerDrop) = s;
  ASSERT_NE(drop, nullptr);
  const size_t jeeps = FindObjectsOfType<Vehicle>().size();
  InputSimulator::PressKey(KeyCode::J);
  Engine::RunFrames(1, STEP);
  InputSimulator::ReleaseKey(KeyCode::J);
  Engine::RunFrames(1, STEP);
  ASSERT_EQ(FindObjectsOfType<Vehicle>().size(), jeeps + 1) << "one jeep per key press";
  Vehicle* dropped = nullptr;
  for (Vehicle* v : FindObjectsOfType<Vehicle>())
    if (Vector3::Distance(v->transform()->position(), drop->transform()->position()) < 0.5f) dropped = v;
  ASSERT_NE(dropped, nullptr) << "at the tool's place";
  EXPECT_EQ(dropped->gameObject()->name().rfind("Jeep", 0), 0u);
  ASSERT_NE(walkerDrop, nullptr);
  EXPECT_EQ(walkerDrop->key, KeyCode::K);
  InputSimulator::PressKey(KeyCode::K);
  Engine::RunFrames(1, STEP);
  InputSimulator::ReleaseKey(KeyCode::K);
  Engine::RunFrames(1, STEP);
  Vehicle* walker = nullptr;
  for (Vehicle* v : FindObjectsOfType<Vehicle>())
    if (v->name == "WALKER") walker = v;
  ASSERT_NE(walker, nullptr) << "K drops the walker";
  EXPECT_LT(Vector3::Distance(walker->transform()->position(), walkerDrop->transform()->position()), 0.5f);
}

}  // namespace
}  // namespace fp
