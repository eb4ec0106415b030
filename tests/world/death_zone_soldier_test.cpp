// A soldier who walks into a death zone is burnt 50 points every 2 s and dies there once.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "modes/game_mode_base.h"
#include "support/walking_controller.h"
#include "support/soldier_fixture.h"
#include "world/death_collider.h"

namespace fp::test {
namespace {


// Counts the deaths reported to the game mode, so the test can tell a single death from one that
// is reported again while the body lies in the zone.
class DeathCountingMode : public GameModeBase {
 public:
  void ActorDied(Actor*, const Vector3&, bool) override { ++deaths; }
  int deaths = 0;
};

using DeathZoneTest = SoldierTest;

TEST_F(DeathZoneTest, ASoldierWhoWalksIntoTheZoneDiesThereOnce) {
  FlatGround();
  auto* mode = GameObject::Create("Mode")->AddComponent<DeathCountingMode>();
  GameObject* zone = GameObject::Create("Lava");
  // The box is 6 deep around z = 10, so its near face is at z = 7, straight ahead of the soldier.
  zone->transform()->SetPosition(Vector3(0, 1, 10));
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetSize(Vector3(8, 4, 6));
  trigger->SetIsTrigger(true);
  zone->AddComponent<DeathCollider>();

  Actor* a = Create("Soldier Eagle", Vector3(0, 0, 0));
  auto* walk = a->gameObject()->AddComponent<WalkingController>();
  walk->actor = a;
  a->controller = walk;
  a->aiControlled = true;
  a->SpawnAt(Vector3(0, 0, 0), Quaternion::identity());
  const float health = a->health;
  walk->velocity = Vector3(0, 0, 2);
  int firstHit = -1;
  // 250 steps of 0.02 s at 2 m/s cover 10 m, enough to pass the near face. The loop stops at the
  // first loss of health.
  for (int i = 0; i < 250 && firstHit < 0; ++i) {
    Step(1);
    if (a->health < health) firstHit = i;
  }
  ASSERT_GE(firstHit, 0) << "the soldier never reached the zone";
  EXPECT_GT(a->transform()->position().z, 6.0f);
  EXPECT_FLOAT_EQ(a->health, health - 50.0f);
  walk->velocity = Vector3();  // stays in the fire
  Step(90);                    // 1.8 s later: still one hit
  EXPECT_FLOAT_EQ(a->health, health - 50.0f);
  for (int i = 0; i < 1000 && !a->dead; ++i) Step(1);
  ASSERT_TRUE(a->dead);
  // Rounds up to the number of hits needed: health 100 gives 149 / 50, cut to 2, and 130 gives 179
  // / 50, cut to 3. Health may not fall below what that many hits take.
  const int hits = static_cast<int>((health + 49.0f) / 50.0f);
  EXPECT_GE(a->health, health - 50.0f * hits - 1e-3f);
  // 400 steps are 8 s, four of the zone's periods, so a body that could die again would have
  // raised the count.
  Step(400);  // the body lies in the zone
  EXPECT_EQ(mode->deaths, 1);
}

}  // namespace
}  // namespace fp::test
