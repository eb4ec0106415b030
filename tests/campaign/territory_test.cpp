// Territories and their miniatures: three places at most, which miniatures are untapped, putting
// them back in order, the place of each index, the owner's flags, a new turn, and the miniature's
// pose while its timers run.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "actors/actor_manager.h"
#include "campaign/level_clickable.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "campaign/soldier_miniature.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Checks the bookkeeping between a territory and the miniatures on it, then the pose a miniature
// takes from its timers. Scenes are built with the Territory and Miniature helpers of the campaign
// fixture, and membership is read from both sides, the territory's soldier list and the
// miniature's level, because the two must agree. Calls that change lists, flags or materials are
// checked at once, while whatever a timer drives needs Step to move the clock first. The pose
// tests share a second fixture with one miniature on one place, and compare its transform with
// values worked out from the elapsed fraction r of a timer.
constexpr float PI = std::numbers::pi_v<float>;

class TerritoryTest : public test::CampaignTest {};

TEST_F(TerritoryTest, ATerritoryHoldsThreeMiniaturesAndAFourthStaysWhereItWas) {
  LevelClickable* full = Territory("Level Full");
  LevelClickable* other = Territory("Level Other");
  for (int i = 0; i < 3; ++i) ASSERT_NE(Miniature(full), nullptr);
  EXPECT_FALSE(full->HasEmptySoldierSlot());
  SoldierMiniature* fourth = Miniature(other);
  // A refused move must change nothing: the miniature keeps its old territory and stays in that
  // territory's list, so it is never left without a place.
  EXPECT_FALSE(fourth->SetLevel(full));
  EXPECT_EQ(fourth->level.get(), other);
  EXPECT_EQ(other->soldiers.size(), 1u);
  EXPECT_EQ(full->soldiers.size(), 3u);
  EXPECT_FALSE(full->AddSoldier(fourth));
  // Moving one away frees a place.
  ASSERT_TRUE(full->soldiers[0]->SetLevel(other));
  // At this point the other territory holds two, the one moved away and the fourth. After this
  // move it holds one, and the full one has the fourth at the end of its list, which is where
  // PopSoldier takes from.
  EXPECT_TRUE(fourth->SetLevel(full));
  EXPECT_EQ(other->soldiers.size(), 1u);
  EXPECT_EQ(full->PopSoldier(), fourth);
  EXPECT_EQ(Territory("Level Empty")->PopSoldier(), nullptr);
}

TEST_F(TerritoryTest, UntappedMiniaturesComeInPlacingOrder) {
  LevelClickable* level = Territory("Level A");
  SoldierMiniature* a = Miniature(level);
  SoldierMiniature* b = Miniature(level);
  SoldierMiniature* c = Miniature(level);
  b->SetTapped(true);
  // Asking for 0 gives an empty list; it does not mean "no limit".
  EXPECT_TRUE(level->GetUntappedSoldiers(0).empty());
  EXPECT_EQ(level->GetUntappedSoldiers(1), std::vector<SoldierMiniature*>{a});
  EXPECT_EQ(level->GetUntappedSoldiers(5), (std::vector<SoldierMiniature*>{a, c})) << "all untapped ones when asked for more";
  EXPECT_EQ(level->UntappedSoldierCount(), 2);
  // Picking up goes from the last placed backwards and skips tapped ones.
  EXPECT_EQ(level->PickUpSoldier(), c);
  EXPECT_EQ(level->PickUpSoldier(), a);
  EXPECT_EQ(level->PickUpSoldier(), nullptr);
  EXPECT_TRUE(level->HasAnyPickedUpSoldiers());
  // Setting down also runs from the last placed backwards, so c, the first picked up, is the first
  // set down. It does not undo the pick-ups in reverse.
  EXPECT_EQ(level->SetDownSoldier(), c);
  EXPECT_EQ(level->SetDownSoldier(), a);
  EXPECT_EQ(level->SetDownSoldier(), nullptr);
  a->SetTapped(true);
  c->SetTapped(true);
  EXPECT_FALSE(level->HasAnyUntappedSoldiers());
}

TEST_F(TerritoryTest, PlacesGoByIndexModuloThePlacesAndReorderingClosesTheGaps) {
  // Two places for three miniatures makes the index wrap: the third has index 2, and 2 % 2 = 0
  // gives the first place.
  LevelClickable* level = Territory("Level Two Places", Vector3(), 2);
  SoldierMiniature* a = Miniature(level);
  SoldierMiniature* b = Miniature(level);
  SoldierMiniature* c = Miniature(level);
  Transform* first = level->soldierRootTransforms[0].get();
  Transform* second = level->soldierRootTransforms[1].get();
  EXPECT_EQ(level->GetSoldierMiniatureRoot(a), first);
  EXPECT_EQ(level->GetSoldierMiniatureRoot(b), second);
  EXPECT_EQ(level->GetSoldierMiniatureRoot(c), first) << "the third is on the first place again";
  EXPECT_EQ(c->rootTransform.get(), first);
  // With no places there is nothing to take the index modulo of, so the root falls back to the
  // territory's own object.
  EXPECT_EQ(Territory("Level No Places", Vector3(), 0)->GetSoldierMiniatureRoot(a)->gameObject()->name(), "Level No Places");

  // With a gone, b goes from index 1 to 0 and c from 2 to 1. Both change place: b from the second
  // to the first, c from the first (2 % 2) to the second (1 % 2).
  level->RemoveSoldier(a);
  level->ReorderSoldiers();
  EXPECT_EQ(level->soldiers.size(), 2u);
  EXPECT_EQ(level->soldiers[0].get(), b);
  EXPECT_EQ(level->soldiers[1].get(), c);
  EXPECT_EQ(b->rootTransform.get(), first) << "each takes the place of its new index";
  EXPECT_EQ(c->rootTransform.get(), second);
  EXPECT_EQ(b->level.get(), level);
  EXPECT_FALSE(b->transitionHop);
  EXPECT_FALSE(b->transitionTimer.TrueDone()) << "they move there";
}

TEST_F(TerritoryTest, TheOwnerShowsItsFlagOnTheClickableLayer) {
  LevelClickable* level = Territory("Level A");
  level->blueOwnerIndicator = GameObject::Create("Blue");
  level->redOwnerIndicator = GameObject::Create("Red");
  struct Case {
    int owner;
    bool show, blue, red;
  };
  // The same two flags serve all the cases, so SetOwner must also hide what an earlier case
  // showed: going from owner 0 to owner 1 has to switch blue off. In the last two cases the owner
  // is still recorded though neither flag shows.
  for (const Case& c : {Case{-1, true, false, false}, Case{0, true, true, false}, Case{1, true, false, true},
                        Case{0, false, false, false}, Case{1, false, false, false}}) {
    // Set before SetOwner, since that is the call expected to bring the flags in line with it.
    level->showOwnerIndicator = c.show;
    level->SetOwner(c.owner);
    EXPECT_EQ(level->owner, c.owner);
    EXPECT_EQ(level->blueOwnerIndicator->activeSelf(), c.blue) << c.owner << c.show;
    EXPECT_EQ(level->redOwnerIndicator->activeSelf(), c.red) << c.owner << c.show;
    EXPECT_EQ(level->blueOwnerIndicator->layer(), 29);
    EXPECT_EQ(level->redOwnerIndicator->layer(), 29);
  }
}

TEST_F(TerritoryTest, ANewTurnWakesTheTeamAndRefillsTheOwnersRecruitsAndMoveAgain) {
  LevelClickable* level = Territory("Level A");
  level->isMoveAgainTile = true;
  level->recruitsPerTurn = 2;
  level->moveAgainIndicatorActive = GameObject::Create("On");
  level->moveAgainIndicatorInactive = GameObject::Create("Off");
  // Switched off first, so that finding it on after OnNewTurn shows that the new turn did it.
  level->SetMoveAgainEnabled(false);
  EXPECT_FALSE(level->moveAgainIndicatorActive->activeSelf());
  EXPECT_TRUE(level->moveAgainIndicatorInactive->activeSelf());
  level->SetOwner(0);
  SoldierMiniature* mine = Miniature(level, 0);
  Step();

  level->OnNewTurn(0);
  EXPECT_TRUE(level->moveAgain());
  EXPECT_TRUE(level->moveAgainIndicatorActive->activeSelf());
  EXPECT_FALSE(level->moveAgainIndicatorInactive->activeSelf());
  EXPECT_EQ(level->remainingRecruits, 2);
  EXPECT_FALSE(mine->wakeUpTimer.TrueDone()) << "its miniatures wake up";
  EXPECT_GE(mine->wakeUpTimer.lifetime, 0.2f);
  EXPECT_LE(mine->wakeUpTimer.lifetime, 0.4f);

  // Lets the wake-up timer of the first turn run out. Otherwise the TrueDone check below could not
  // tell a timer left alone from one started again.
  Step(30);
  level->SetMoveAgainEnabled(false);
  level->OnNewTurn(1);
  // The count was 2 after the owner's turn, so another team's turn clears it rather than leaving
  // it as it was.
  EXPECT_EQ(level->remainingRecruits, 0) << "another team's turn";
  EXPECT_FALSE(level->moveAgain());
  EXPECT_TRUE(mine->wakeUpTimer.TrueDone()) << "the other team's miniatures sleep on";

  LevelClickable* plain = Territory("Level B");
  plain->SetOwner(1);
  plain->OnNewTurn(1);
  EXPECT_FALSE(plain->moveAgain()) << "not a move-again territory";
  EXPECT_EQ(plain->remainingRecruits, 0) << "no recruitment";
}

TEST_F(TerritoryTest, ProductionSumsTheEntriesOfAType) {
  LevelClickable* level = Territory("Level A");
  EXPECT_FALSE(level->HasAnyResourceProduction());
  level->production = {{ResourceType::Gold, 5}, {ResourceType::Research, 1}, {ResourceType::Gold, 7}};
  // Both Gold entries count, 5 + 7 = 12; stopping at the first match would give 5.
  EXPECT_EQ(level->GetProductionAmount(ResourceType::Gold), 12);
  EXPECT_TRUE(level->IsProducing(ResourceType::Research));
  EXPECT_FALSE(level->HasRecruitment());
}

TEST_F(TerritoryTest, AMiniatureWearsItsTeamsSoldierMaterialAndTheTappedLookWhileTapped) {
  auto* registry = GameObject::Create("Actor Manager")->AddComponent<ActorManager>();
  registry->teamActorMaterial = {std::make_shared<Material>(), std::make_shared<Material>()};
  GameObject* go = GameObject::Create("Miniature");
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto* mini = go->AddComponent<SoldierMiniature>();
  // The renderer has to be assigned before SetTeam and SetTapped, whose effect is read from its
  // shared material.
  mini->miniatureRenderer = renderer;
  mini->tapMaterial = std::make_shared<Material>();
  mini->SetTeam(1);
  EXPECT_EQ(renderer->sharedMaterial(), registry->teamActorMaterial[1]);
  mini->SetTapped(true);
  EXPECT_TRUE(mini->isTapped);
  EXPECT_EQ(renderer->sharedMaterial(), mini->tapMaterial);
  // Untapping has to find the material of the miniature's team again, not merely drop the tapped
  // one.
  mini->SetTapped(false);
  EXPECT_EQ(renderer->sharedMaterial(), registry->teamActorMaterial[1]);
}

TEST_F(TerritoryTest, ADyingMiniatureLeavesItsTerritoryAndIsGoneWhenItsAnimationEnds) {
  LevelClickable* level = Territory("Level A");
  SoldierMiniature* mini = Miniature(level);
  // The Ref tells whether the miniature still exists; the raw pointer must not be used once it has
  // been destroyed.
  Ref<SoldierMiniature> ref(mini);
  mini->Die();
  EXPECT_TRUE(level->soldiers.empty());
  EXPECT_EQ(mini->level.get(), nullptr);
  EXPECT_GE(mini->deathTimer.lifetime, 0.9f);
  EXPECT_LE(mini->deathTimer.lifetime, 1.2f);
  // The lifetime may be anything from 0.9 to 1.2 s, so the checks lie outside that range: 40 steps
  // end at 0.8 s, before the shortest, and 25 more at 1.3 s, after the longest.
  Step(40, 0.02f);  // 0.8 s
  EXPECT_TRUE(ref) << "still falling";
  Step(25, 0.02f);  // 1.3 s
  EXPECT_FALSE(ref) << "cleaned up";
}

class MiniaturePoseTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    level = Territory("Level A", Vector3(1, 0, 2), 1);
    place = level->soldierRootTransforms[0].get();
    mini = Miniature(level);
    Step(1, 0.25f);  // the clock away from 0, the miniature at its place
  }
  // The pose after `seconds` more of the clock.
  void Advance(float seconds) {
    Step(1, seconds);
    // Called after the step so that the pose read next belongs to the clock's new time.
    mini->UpdatePose();
  }
  Vector3 Pos() const { return mini->transform()->position(); }
  // An eighth of a second is exact in binary and a quarter of the 0.5 s drop, so repeated steps
  // land on r = 0.25, 0.5 and 0.75 without rounding drift.
  static constexpr float DT = 0.125f;
  LevelClickable* level = nullptr;
  Transform* place = nullptr;
  SoldierMiniature* mini = nullptr;
};

TEST_F(MiniaturePoseTest, WithNoTimerRunningItStandsOnItsPlace) {
  EXPECT_NEAR(Pos().x, 1.0f, 1e-5f);
  EXPECT_NEAR(Pos().y, 0.0f, 1e-5f);
  EXPECT_NEAR(Pos().z, 2.0f, 1e-5f);
  EXPECT_NEAR(mini->transform()->localScale().x, 1.0f, 1e-6f);
}

TEST_F(MiniaturePoseTest, ADropFallsFromOneMetreAndBouncesTwelveCentimetres) {
  mini->PlayDropAnimation(0.5f);
  // r = 0.25, 0.5, 0.75, then over.
  const float expected[] = {1.0f * (1 - 2 * 0.25f), 0.0f, 0.12f * std::sin((2 * 0.75f - 1) * PI), 0.0f};
  // The first half falls in a straight line, 0.5 m at r = 0.25 and the ground at 0.5. The second
  // half is one sine arch, whose top of 0.12 m comes at r = 0.75.
  for (float y : expected) {
    Advance(DT);
    EXPECT_NEAR(Pos().y, y, 1e-4f);
  }
}

TEST_F(MiniaturePoseTest, PickedUpItHoversAndBobs) {
  mini->PickUp();
  Advance(0.05f);  // halfway through the 0.1 s lift
  // The bob depends on the absolute clock, not on the time since the pick-up, so h is computed
  // afresh after each Advance.
  float h = 0.1f + 0.02f * std::sin(Time::time() * 2.5f);
  EXPECT_NEAR(Pos().y, h * 0.5f, 1e-4f);
  Advance(0.2f);
  h = 0.1f + 0.02f * std::sin(Time::time() * 2.5f);
  EXPECT_NEAR(Pos().y, h, 1e-4f) << "lifted, with the bob";
  mini->SetDown();
  Advance(0.025f);
  h = 0.1f + 0.02f * std::sin(Time::time() * 2.5f);
  EXPECT_NEAR(Pos().y, h * 0.75f, 1e-4f) << "a quarter of the way down";
  Advance(0.2f);
  EXPECT_NEAR(Pos().y, 0.0f, 1e-5f);
}

TEST_F(MiniaturePoseTest, DyingItTipsOverSlidesForwardAndShrinks) {
  mini->PlayDeathAnimation(1.0f);
  Advance(0.5f);  // r = 0.5: a = 1, b = 0.35, c = 0
  EXPECT_NEAR(mini->transform()->localScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(Pos().z, 2.0f + 0.05f, 1e-4f) << "0.1 r along the place's forward";
  EXPECT_NEAR(Pos().y, 0.0f, 1e-4f) << "0.05 sin(a pi) is 0 at a = 1";
  // At b = 0.35 the turn about its own axis is -60 * 0.891 - 35, about -88.5 degrees, applied
  // before the tip of 90 degrees.
  const Quaternion expected = Quaternion::Euler(10, 0, 90) * Quaternion::Euler(0, -60 * std::sin(0.35f * PI) - 35, 0);
  // A quaternion and its negative are the same rotation, hence the absolute value; above 0.9999
  // the two differ by less than about 1.7 degrees.
  EXPECT_GT(std::fabs(Quaternion::Dot(mini->transform()->rotation(), expected)), 0.9999f);
  Advance(0.25f);  // r = 0.75: c = 0.5
  EXPECT_NEAR(mini->transform()->localScale().x, 0.5f, 1e-4f);
  // The three samples fit c = 2r - 1, so shrinking starts at half time. Here smoothstep gives 3 *
  // 0.64 - 2 * 0.512 = 0.896, leaving a scale of 0.104.
  Advance(0.15f);  // r = 0.9: c = 0.8, smoothstep 0.896
  EXPECT_NEAR(mini->transform()->localScale().x, 1.0f - 0.896f, 1e-3f);
}

TEST_F(MiniaturePoseTest, WakingUpItShakesAndHops) {
  mini->wakeUpTimer.StartLifetime(0.4f);
  Advance(0.1f);  // r = 0.25
  EXPECT_NEAR(Pos().y, 0.05f * std::sin(0.25f * PI), 1e-4f);
  // The shake fades with the time left, 1 - r = 0.75. The sine takes radians, so sin(5) is about
  // -0.96 and the roll about -7.2 degrees.
  const float roll = 0.75f * 10.0f * std::sin(20.0f * 0.25f);
  EXPECT_GT(std::fabs(Quaternion::Dot(mini->transform()->rotation(), Quaternion::Euler(0, 0, roll))), 0.9999f);
}

TEST_F(MiniaturePoseTest, ATransitionEasesToTheNewPlaceWithAHop) {
  LevelClickable* target = Territory("Level B", Vector3(3, 0, 2), 1);
  mini->TransitionToLevel(target, true);
  // Membership changes at once; only the pose takes the 0.5 s of the transition to catch up.
  EXPECT_EQ(mini->level.get(), target);
  EXPECT_TRUE(level->soldiers.empty());
  Advance(0.25f);  // r = 0.5, smoothstep 0.5
  EXPECT_NEAR(Pos().x, 2.0f, 1e-4f);
  EXPECT_NEAR(Pos().y, 0.25f, 1e-4f);
  Advance(0.125f);  // r = 0.75, smoothstep 0.84375
  EXPECT_NEAR(Pos().x, 1.0f + 2.0f * 0.84375f, 1e-4f);
  // The hop follows plain r, not the eased value: 0.25 * sin(0.75 pi) is about 0.177, where the
  // eased 0.84375 would give about 0.118.
  EXPECT_NEAR(Pos().y, 0.25f * std::sin(0.75f * PI), 1e-4f);
  // This goes past the end, 0.625 s in all, and the miniature must stop at the new place without
  // overshooting.
  Advance(0.25f);
  EXPECT_NEAR(Pos().x, 3.0f, 1e-5f);
  EXPECT_NEAR(Pos().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace fp
