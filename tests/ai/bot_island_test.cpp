// Bots on the built-in map "island" with its packaged navigation and cover: a bot sent to a
// capture point far across the island walks the navigation graph to it, round houses and the
// sea, without getting stuck; a bot under fire in a close-quarters cell takes the nearest cover
// point that covers it and settles in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/cover_manager.h"
#include "ai/forced_ai_target.h"
#include "ai/pathfinding_manager.h"
#include "core/game_content.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/scene/find_objects.h"
#include "modes/capture_point.h"
#include "support/soldier_fixture.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

class BotIslandTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    GameObject::Create("Pools")->AddComponent<ProjectilePoolManager>();
    ASSERT_TRUE(GameContent::BuildScene("maps", "island"));
    Step(1);
    PathfindingManager* m = PathfindingManager::instance.get();
    ASSERT_NE(m, nullptr);
    m->pathfinder->SetThreadCount(0);
    m->SetupCustomLevelPathfinding();
    ASSERT_NE(CoverManager::instance.get(), nullptr);
    CoverManager::instance->StartGame();
    ActorManager::instance->StartGame();
    m->SetupGraphMasks();
  }
  // A registered bot on the ground under (x, z), facing along the yaw.
  Actor* BotAt(const std::string& templateName, float x, float z, float yaw, bool armed) {
    const Vector3 at = GroundAt(x, z);
    Actor* a = Create(templateName, at);
    ActorManager::Register(a);
    a->SpawnAt(at, Quaternion::Euler(0, yaw, 0));
    if (armed) {
      GameObject* go = Instantiate(TemplateLibrary::Find("Automatic Rifle"));
      go->transform()->SetParent(a->transform(), false);
      go->transform()->SetLocalPosition(Vector3(0.25f, 1.4f, 0.3f));
      Weapon* w = go->GetComponent<Weapon>();
      w->configuration.spareAmmo = -2;
      w->Equip(a);
      a->weapons[0] = w;
      a->activeWeapon = w;
      w->Unholster();
    }
    return a;
  }
  static Vector3 GroundAt(float x, float z) {
    RaycastHit hit;
    Physics::SyncTransforms();
    return Physics::Raycast(Vector3(x, 200, z), Vector3::down(), hit, 400.0f, 1) ? hit.point : Vector3(x, 0, z);
  }
  static AiActorController* BotOf(Actor* a) { return static_cast<AiActorController*>(a->controller.get()); }
  static CapturePoint* Point(const std::string& name) {
    for (CapturePoint* p : FindObjectsOfType<CapturePoint>())
      if (p->gameObject()->name() == name) return p;
    return nullptr;
  }
};

TEST_F(BotIslandTest, ABotSentToAFarCapturePointWalksTheGraphRoundHousesAndWaterAndArrives) {
  CapturePoint* farm = Point("Farm");
  ASSERT_NE(farm, nullptr);
  const Vector3 goal = farm->transform()->position();
  // From the south-west corner of the island, 157 m across it; a house stands on the straight line.
  Actor* a = BotAt("Soldier Eagle", -78, -78, 45, false);
  const GameObject* house = GameObject::Find("House 5");
  ASSERT_NE(house, nullptr);
  const Vector3 houseAt = house->transform()->position();
  AiActorController* bot = BotOf(a);
  ASSERT_NE(bot->seeker.get(), nullptr);
  const Vector3 start = a->Position();
  RaycastHit blocked;
  ASSERT_TRUE(Physics::Raycast(start + Vector3(0, 1.5f, 0), (goal - start).normalized(), blocked, Vector3::Distance(start, goal), 1));
  EXPECT_EQ(blocked.collider->transform()->root()->gameObject()->name(), "House 5");
  bot->Goto(goal);
  EXPECT_TRUE(bot->waitingForPath);
  Step(2);
  ASSERT_TRUE(bot->HasPath());
  float pathLength = 0.0f;
  for (size_t i = 1; i < bot->waypoints.size(); ++i) pathLength += Vector3::Distance(bot->waypoints[i - 1], bot->waypoints[i]);
  EXPECT_GT(pathLength, 0.95f * Vector3::Distance(start, goal));  // it may end a step short of the flag
  EXPECT_GT(bot->waypoints.size(), 2u) << "the path bends round the house";

  bool wet = false, stuck = false, sprinted = false;
  float closestToHouse = 1e9f;
  Vector3 lastCheck = a->Position();
  int frame = 0;
  for (; frame < 60 * 120 && bot->HasPath(); ++frame) {
    Step(1);
    wet = wet || a->feetAreInWater;
    sprinted = sprinted || bot->sprinting;
    closestToHouse = std::min(closestToHouse, Vector3::Distance(Vector3(a->Position().x, 0, a->Position().z),
                                                                Vector3(houseAt.x, 0, houseAt.z)));
    if (frame % 150 == 149) {  // every 3 s the bot has made way
      if (Vector3::Distance(a->Position(), lastCheck) < 3.0f) stuck = true;
      lastCheck = a->Position();
    }
    ASSERT_FALSE(a->dead);
  }
  EXPECT_LT(frame, 60 * 60) << "a minute is ample at walking and sprinting speeds";
  EXPECT_GT(closestToHouse, 3.0f) << "never through the house";
  EXPECT_FALSE(bot->HasPath());
  EXPECT_FALSE(stuck);
  EXPECT_FALSE(wet);
  EXPECT_TRUE(sprinted) << "no enemy in sight: it sprints";
  EXPECT_LT(Vector3::Distance(Vector3(a->Position().x, 0, a->Position().z), Vector3(goal.x, 0, goal.z)), 1.0f);
}

TEST_F(BotIslandTest, ABotUnderFireInACloseQuartersCellTakesTheNearestCoverPointAgainstItsEnemy) {
  CoverManager* cm = CoverManager::instance.get();
  // A spot beside a cover point of a close-quarters cell, and an enemy 40 m off in the direction
  // the point protects from, raised clear of the obstacles so the bot sees it: the first such point
  // with a clear line from the spot to the enemy.
  CoverPoint* near = nullptr;
  for (const Ref<CoverPoint>& c : cm->coverPoints) {
    if (!c || !cm->IsInCqcCell(c->transform()->position())) continue;
    const Vector3 f = c->transform()->forward();
    const NavNearest s = PathfindingManager::FindClosestNode(
        c->transform()->position() + Vector3::Cross(Vector3::up(), f).normalized() * 4.0f, PathfindingBox::Type::Infantry);
    if (!s) continue;
    const Vector3 eye = s.position + Vector3(0, 1.6f, 0);
    const Vector3 to = c->transform()->position() + f * 40.0f + Vector3(0, 15, 0) - eye;
    if (Physics::Raycast(eye, to.normalized(), to.magnitude())) continue;
    near = c.get();
    break;
  }
  ASSERT_NE(near, nullptr) << "the island has close-quarters cells";
  const Vector3 forward = near->transform()->forward();
  const Vector3 side = Vector3::Cross(Vector3::up(), forward).normalized();
  const NavNearest spot = PathfindingManager::FindClosestNode(near->transform()->position() + side * 4.0f,
                                                               PathfindingBox::Type::Infantry);
  ASSERT_TRUE(spot);
  Actor* a = BotAt("Soldier Eagle", spot.position.x, spot.position.z, 0, true);
  AiActorController* bot = BotOf(a);
  ASSERT_TRUE(cm->IsInCqcCell(a->Position()));
  GameObject* enemyObject = GameObject::Create("Enemy");
  auto* enemy = enemyObject->AddComponent<ForcedAiTarget>();
  enemy->SetTeam(1);
  enemyObject->transform()->SetPosition(near->transform()->position() + forward * 40.0f + Vector3(0, 15, 0));
  bot->FaceAlong(enemyObject->transform()->position() - a->CenterPosition());
  CoverPoint* expected = cm->GetCoverPositionAgainstTarget(a->Position(), enemy->CenterPosition());
  ASSERT_NE(expected, nullptr);

  // Shots come in from the enemy until the bot holds a cover point.
  for (int frame = 0; frame < 60 * 5 && !bot->HasCover(); ++frame) {
    if (frame % 20 == 0) bot->MarkTakingFireFrom((enemy->Position() - a->Position()).normalized());
    Step(1);
  }
  ASSERT_TRUE(bot->HasCover());
  bool spotted = bot->HasSpottedTarget();
  EXPECT_TRUE(bot->IsInTemporaryCover());
  EXPECT_EQ(bot->cover.get(), expected) << "the nearest point that covers against the enemy";
  EXPECT_TRUE(expected->taken);
  for (int frame = 0; frame < 60 * 10 && !bot->InCover(); ++frame) {
    if (frame % 20 == 0) bot->MarkTakingFireFrom((enemy->Position() - a->Position()).normalized());
    Step(1);
    spotted = spotted || bot->HasSpottedTarget();
  }
  EXPECT_TRUE(bot->InCover());
  // Cover may be taken on the fire alone, a few frames before the enemy is made out.
  EXPECT_TRUE(spotted) << "the bot makes the enemy out on its way into cover";
  const Vector3 p = a->Position(), c = expected->transform()->position();
  EXPECT_LT(Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(c.x, 0, c.z)), 0.5f);
  EXPECT_TRUE(expected->CoversPoint(enemy->CenterPosition()));
}

}  // namespace
}  // namespace fp::test
