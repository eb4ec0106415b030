// A soldier on the island's ground (the built-in map "island"): it stands on the terrain,
// falls over into a ragdoll that comes to rest on it, and gets up at a point on the ground.
#include <gtest/gtest.h>

#include "actors/active_raggy.h"
#include "core/game_content.h"
#include "engine/scene/find_objects.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "ai/ai_actor_controller.h"
#include "actors/soldier_lines.h"
#include "support/physics_helpers.h"
#include "world/water_level.h"
#include "support/soldier_fixture.h"

namespace fp::test {
namespace {

class Island : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    ASSERT_TRUE(GameContent::BuildScene("maps", "island"));
    ground = FindObjectOfType<TerrainCollider>();
    ASSERT_NE(ground, nullptr);
  }
  float GroundAt(const Vector3& p) const { return ground->transform()->position().y + ground->SampleHeight(p); }
  TerrainCollider* ground = nullptr;
};

TEST_F(Island, SoldiersOfBothSidesStandOnTheTerrain) {
  std::vector<Actor*> soldiers = SpawnSoldierLines(
      {TemplateLibrary::Find("Soldier Eagle"), TemplateLibrary::Find("Soldier Vorn")}, 3, 12.0f);
  ASSERT_EQ(soldiers.size(), 6u);
  Step(60);
  for (Actor* a : soldiers) {
    Vector3 p = a->transform()->position();
    EXPECT_GT(p.y, 1.0f);  // the island rises above the sea level here
    EXPECT_NEAR(p.y, GroundAt(p), 0.05f);
    EXPECT_FALSE(a->fallenOver);
    EXPECT_FALSE(a->dead);
  }
  EXPECT_EQ(soldiers[0]->team, 0);
  EXPECT_EQ(soldiers[5]->team, 1);
}

TEST_F(Island, KnockedOverSoldierComesToRestOnTheTerrainAndGetsUpOnIt) {
  Vector3 at(10, 0, 5);
  at.y = GroundAt(at);
  Actor* a = SpawnSoldier("Soldier Eagle", at, 30.0f);
  Step(10);
  EXPECT_NEAR(a->transform()->position().y, at.y, 0.05f);

  a->KnockOver(Vector3(0, 60, 250));
  ASSERT_EQ(a->ragdoll->state, ActiveRaggy::State::Ragdoll);
  // Down for at least the minimum ragdoll time, then at rest on the ground.
  bool rested = false;
  float lowestAboveGround = 1e9f;
  for (int i = 0; i < 400 && a->ragdoll->state == ActiveRaggy::State::Ragdoll; ++i) {
    Step(1);
    Vector3 hips = a->ragdoll->Position();
    lowestAboveGround = std::min(lowestAboveGround, hips.y - GroundAt(hips));
    if (a->ragdoll->Velocity().magnitude() < 0.2f && Time::time() > 1.5f) rested = true;
  }
  EXPECT_TRUE(rested);
  EXPECT_GT(lowestAboveGround, 0.0f);   // never sank through the terrain
  EXPECT_LT(lowestAboveGround, 0.35f);  // lay on it
  // Getting up: the soldier stands again on the ground where it lies.
  for (int i = 0; i < 300 && a->fallenOver; ++i) Step(1);
  EXPECT_FALSE(a->fallenOver);
  EXPECT_EQ(a->ragdoll->state, ActiveRaggy::State::Animate);
  Vector3 up = a->transform()->position();
  EXPECT_NEAR(up.y, GroundAt(up), 0.1f);
  EXPECT_GT(Vector3::Distance(Vector3(up.x, 0, up.z), Vector3(at.x, 0, at.z)), 0.3f);  // it was pushed away
  EXPECT_LT(Vector3::Distance(Vector3(up.x, 0, up.z), Vector3(at.x, 0, at.z)), 10.0f);
  // And it goes on standing there.
  Step(30);
  EXPECT_NEAR(a->transform()->position().y, GroundAt(a->transform()->position()), 0.05f);
}

// A bot walks a path down the island's east slope over a 0.3 m step, wades into the sea where a
// shelf lies 2.3 m under the surface, swims to an islet whose top is 0.3 m above the water,
// climbs out and stands there. The path is handed to its controller point by point, as the AI's
// path following does.
TEST_F(Island, ABotWalksItsPathOverAStepSwimsAcrossAndStandsUpOnTheFarShore) {
  ASSERT_NE(WaterLevel::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(WaterLevel::GetHeight(), 0.0f);
  const float stepTop = GroundAt(Vector3(78, 0, 0)) + 0.3f;
  StaticBoxCollider(Vector3(80, stepTop - 1.0f, 0), Vector3(4, 2, 6), 0, "Step");
  StaticBoxCollider(Vector3(110, -2.8f, 0), Vector3(20, 1, 8), 0, "Shelf");  // top 2.3 m down, x 100..120
  StaticBoxCollider(Vector3(130, -1.7f, 0), Vector3(20, 4, 8), 0, "Islet");  // top 0.3 m up, x 120..140
  Vector3 start(60, 0, 0);
  start.y = GroundAt(start);
  Actor* a = SpawnSoldier("Soldier Eagle", start, 90.0f);
  auto* bot = dynamic_cast<AiActorController*>(a->controller.get());
  ASSERT_NE(bot, nullptr);
  ASSERT_TRUE(a->aiControlled);
  const std::vector<Vector3> path = {Vector3(80, 0, 0), Vector3(110, 0, 0), Vector3(126, 0, 0)};
  size_t next = 0;
  bool onStep = false, swam = false, climbed = false;
  float stepHeight = 0.0f;
  for (int frame = 0; frame < 2000 && next < path.size(); ++frame) {
    const Vector3 p = a->transform()->position();
    Vector3 to(path[next].x - p.x, 0, path[next].z - p.z);
    if (to.magnitude() < 0.3f) {
      ++next;
      continue;
    }
    if (!bot->HasPath()) bot->GotoDirect(Vector3(path[next].x, p.y, path[next].z), true);
    Step(1);
    ASSERT_FALSE(a->fallenOver) << "fell at " << a->transform()->position().x;
    const Vector3 q = a->transform()->position();
    if (q.x > 78.5f && q.x < 81.5f) {
      onStep = true;
      stepHeight = q.y;
    }
    if (a->immersedInWater) {
      swam = true;
      ASSERT_EQ(a->stance, ActorStance::Stand);  // upright while swimming, whatever the bot wishes
    }
    climbed = climbed || !a->climbAction.TrueDone();
    const bool offStep = q.x < 77.9f || q.x > 82.1f;
    if (q.x < 99.0f && offStep && !a->feetAreInWater && !a->WasRecentlyInWater()) {
      ASSERT_NEAR(q.y, GroundAt(q), 0.05f) << q.x;  // on the terrain
    }
  }
  EXPECT_EQ(next, path.size());
  EXPECT_TRUE(onStep);
  EXPECT_NEAR(stepHeight, stepTop, 0.01f);
  EXPECT_TRUE(swam);
  EXPECT_TRUE(climbed);  // out of the water onto the islet
  bot->CancelPath(true);
  Step(60);
  const Vector3 end = a->transform()->position();
  EXPECT_GT(end.x, 121.0f);
  EXPECT_NEAR(end.y, 0.3f, 0.01f);
  EXPECT_FALSE(a->fallenOver);
  EXPECT_FALSE(a->immersedInWater);
  EXPECT_FALSE(a->IsSwimming());
  EXPECT_NE(a->stance, ActorStance::Prone);  // on its feet (the bot may crouch where it halts)
  EXPECT_FALSE(a->dead);
}

}  // namespace
}  // namespace fp::test
