// IsInSunlight against the island's ground and sun and the soldiers standing on it: open ground
// and a soldier's body see the sun (hit zones do not block it), a roof and the terrain do; a
// scene without a directional light is sunlit everywhere.
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "engine/render/light.h"
#include "engine/object/template_library.h"
#include "engine/serial/template_loader.h"
#include "match_fixture.h"
#include "support/physics_helpers.h"

namespace fp::test {
namespace {

class Sunlight : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    TemplateLoadResult r = GameContent::Load();
    ASSERT_TRUE(r.ok()) << r.message();
  }
  Actor* soldier = nullptr;
};

TEST_F(Sunlight, GroundAndSoldiersSeeTheSunUnlessSomethingSolidIsInTheWay) {
  extraMap = [this] {
    GameContent::BuildScene("maps", "island");
    soldier = Instantiate(TemplateLibrary::Find("Soldier Vorn"), Vector3(0, 3.5f, 0), Quaternion::identity())
                  ->GetComponent<Actor>();
    StaticBoxCollider(Vector3(30, 10, 30), Vector3(20, 0.5f, 20), 0, "Roof");
  };
  StartMap();
  ASSERT_NE(manager->sceneSunlight.get(), nullptr);
  soldier->SpawnAt(Vector3(0, 3.5f, 0), Quaternion::identity());
  Step(2);
  Physics::SyncTransforms();
  EXPECT_TRUE(GameManager::IsInSunlight(Vector3(0, 5, -20)));
  EXPECT_TRUE(GameManager::IsInSunlight(soldier->CenterPosition()));
  EXPECT_FALSE(GameManager::IsInSunlight(Vector3(30, 6, 30)));  // under the roof
  EXPECT_FALSE(GameManager::IsInSunlight(Vector3(0, -3, 0)));   // under the ground
}

TEST_F(Sunlight, EverywhereWithoutADirectionalLight) {
  extraMap = [] { StaticBoxCollider(Vector3(0, 10, 0), Vector3(20, 0.5f, 20), 0, "Roof"); };
  StartMap();
  EXPECT_EQ(manager->sceneSunlight.get(), nullptr);
  EXPECT_TRUE(GameManager::IsInSunlight(Vector3(0, 1, 0)));
}

}  // namespace
}  // namespace fp::test
