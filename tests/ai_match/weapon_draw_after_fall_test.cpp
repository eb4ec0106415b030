// A soldier who falls over while drawing a weapon (a crew bailing out: the personal weapon is
// drawn as the seat is left, and the tumble puts it away): the draw finishes, so the soldier can
// fire once up again. Before, the draw's finishing call fell due while the weapon was put away and
// was dropped, and the weapon stayed drawing for good: bots that had bailed out never fired.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "engine/object/game_object.h"
#include "support/soldier_fixture.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class WeaponDrawAfterFall : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    FlatGround();
  }
  void Seconds(float s) { Step(static_cast<int>(s / STEP + 0.5f), STEP); }
  // A soldier drawing a rifle (1.2 s) who falls over at once.
  Weapon* FallsWhileDrawing(Actor* a) {
    Weapon* w = GameObject::Create("Rifle")->AddComponent<Weapon>();
    w->configuration.unholsterTime = 1.2f;
    w->Equip(a);
    a->activeWeapon = w;
    w->Unholster();
    EXPECT_FALSE(w->unholstered) << "drawing";
    a->FallOver();
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "put away while fallen";
    return w;
  }
};

TEST_F(WeaponDrawAfterFall, ADrawCutShortByAFallIsFinishedOnGettingUpAndAShortFallKeepsItsTime) {
  Actor* shortFall = SpawnSoldier("Soldier Eagle", Vector3());
  Actor* longFall = SpawnSoldier("Soldier Eagle", Vector3(10, 0, 0));
  Weapon* shortRifle = FallsWhileDrawing(shortFall);
  Weapon* longRifle = FallsWhileDrawing(longFall);

  Seconds(0.4f);
  shortFall->GetUpAtOnce();
  EXPECT_TRUE(shortRifle->gameObject()->activeSelf());
  EXPECT_FALSE(shortRifle->unholstered) << "up before the draw's time: it keeps its time";
  Seconds(1.0f);
  EXPECT_TRUE(shortRifle->unholstered);

  ASSERT_TRUE(longFall->fallenOver);
  EXPECT_FALSE(longRifle->unholstered) << "its time passed while it was put away";
  longFall->GetUpAtOnce();
  ASSERT_EQ(longFall->activeWeapon.get(), longRifle);
  EXPECT_TRUE(longRifle->gameObject()->activeSelf());
  EXPECT_TRUE(longRifle->unholstered) << "the draw the fall cut short is finished on getting up";
}

}  // namespace
}  // namespace fp::test
