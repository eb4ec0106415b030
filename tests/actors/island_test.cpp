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
#include "modes/placeholder_game_mode.h"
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
  std::vector<Actor*> soldiers = PlaceholderGameMode::SpawnSoldierLines(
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

}  // namespace
}  // namespace fp::test
