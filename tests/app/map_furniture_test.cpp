// The built-in island's furniture in the program's own match: the player climbs a base's
// watchtower by its ladder, the front line's fuel drums break into a wreck, the burning wreck's
// fire hurts whoever stands in it, and a base's resupply crate tops up the magazines.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor.h"
#include "actors/ladder.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/scene/find_objects.h"
#include "island_play_fixture.h"
#include "player/fps_actor_controller.h"
#include "support/frame_thread_paths.h"
#include "vehicles/seat.h"
#include "weapons/damage_zone.h"
#include "weapons/destructible.h"
#include "weapons/resupply_crate.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

template <class T>
T* Named(const std::string& name) {
  for (T* c : FindObjectsOfType<T>())
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

class MapFurnitureTest : public IslandPlayTest {
 protected:
  void Press(KeyCode key) {
    InputSimulator::PressKey(key);
    Frames(3);
    InputSimulator::ReleaseKey(key);
  }
};

TEST_F(MapFurnitureTest, ThePlayerClimbsTheBlueWatchtowerByItsLadderOntoTheRoof) {
  test::FrameThreadPaths paths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  Ladder* ladder = Named<Ladder>("Blue watchtower ladder");
  ASSERT_NE(ladder, nullptr) << "the island's blue base has a watchtower with a ladder";
  EXPECT_GT(ladder->height, 5.0f);
  // At the ladder's foot, facing it.
  Vector3 at = ladder->GetBottomExitPosition();
  at.y = GroundBelow(at) + 0.05f;
  player->SetPositionAndRotation(at, Quaternion::LookRotation(ladder->transform()->forward()));
  Frames(30);
  Press(KeyCode::E);
  ASSERT_EQ(actor->ladder.get(), ladder) << "use takes the ladder in front";
  InputSimulator::PressKey(KeyCode::W);
  for (int i = 0; i < 60 * 6 && actor->ladderHeight < ladder->height - 0.2f; ++i) Frames(1);
  InputSimulator::ReleaseKey(KeyCode::W);
  EXPECT_GE(actor->ladderHeight, ladder->height - 0.2f) << "W climbs to the top";
  ASSERT_TRUE(actor->CanExitLadderAtTop());
  Press(KeyCode::E);
  EXPECT_EQ(actor->ladder.get(), nullptr);
  Frames(60);
  const float roof = ladder->GetTopPosition().y;
  EXPECT_NEAR(actor->Position().y, roof, 0.6f) << "the player stands on the tower's roof";
  EXPECT_TRUE(player->OnGround());
}

TEST_F(MapFurnitureTest, FuelDrumsBreakIntoAWreckAndTheBurningWreckHurtsAndTheCrateResupplies) {
  test::FrameThreadPaths paths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();

  Destructible* drums = Named<Destructible>("Fuel drums 1");
  ASSERT_NE(drums, nullptr) << "the island's front line has fuel drums";
  Transform* intact = drums->transform()->Find("Intact");
  Transform* wreck = drums->transform()->Find("Wreck");
  ASSERT_TRUE(intact && wreck);
  EXPECT_TRUE(intact->gameObject()->activeInHierarchy());
  EXPECT_FALSE(wreck->gameObject()->activeInHierarchy());
  EXPECT_TRUE(drums->IsDamagedByRating(ArmorRating::SmallArms)) << "rifles wear the drums down";
  drums->Damage(actor, 150.0f);
  EXPECT_FALSE(drums->isDead);
  drums->Damage(actor, 60.0f);
  EXPECT_TRUE(drums->isDead);
  Frames(1);
  EXPECT_FALSE(intact->gameObject()->activeInHierarchy()) << "the drums are gone";
  EXPECT_TRUE(wreck->gameObject()->activeInHierarchy()) << "a heap of scrap lies in their place";

  DamageZone* fire = Named<DamageZone>("Fire");
  ASSERT_NE(fire, nullptr) << "the island has a burning wreck";
  ASSERT_EQ(fire->transform()->parent()->gameObject()->name(), "Burning wreck");
  // Beside the hull, inside the fire's box: 20 health a second.
  Vector3 at = fire->transform()->position() + fire->transform()->right() * 1.5f;
  at.y = GroundBelow(at) + 0.05f;
  actor->isInvulnerable = false;
  player->SetPositionAndRotation(at, Quaternion::identity());
  Frames(12);  // the zone has registered long ago; the soldier settles
  const float before = actor->health;
  Frames(60);
  EXPECT_NEAR(before - actor->health, fire->damagePerSecond, 3.0f) << "a second in the fire";
  EXPECT_FALSE(actor->dead);
  // Out of the fire the health stays.
  player->SetPositionAndRotation(at + fire->transform()->right() * 6.0f, Quaternion::identity());
  Frames(12);
  const float outside = actor->health;
  Frames(60);
  EXPECT_FLOAT_EQ(actor->health, outside);
  actor->isInvulnerable = true;

  // The blue base's crate refills the held weapon's spare ammunition within its period.
  ResupplyCrate* crate = Named<ResupplyCrate>("Blue resupply crate");
  ASSERT_NE(crate, nullptr) << "the island's blue base has a resupply crate";
  Weapon* weapon = actor->activeWeapon.get();
  ASSERT_NE(weapon, nullptr);
  weapon->spareAmmo = 0;
  Vector3 by = crate->transform()->position() + Vector3(1.2f, 0, 0);
  by.y = GroundBelow(by) + 0.05f;
  player->SetPositionAndRotation(by, Quaternion::identity());
  Frames(60 * 4);
  EXPECT_GT(weapon->spareAmmo, 0) << "standing by the crate resupplies";
}

}  // namespace
}  // namespace fp
