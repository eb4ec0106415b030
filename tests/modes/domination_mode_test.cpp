// Domination: the flag sets of a level, the round score and its random part, the choice of the
// next round, the bar rates with the ramp, the push-back once the bars meet, rounds won and lost
// battalions, the match result and the order priorities outside the round.
#include <gtest/gtest.h>

#include <limits>

#include "ai/order.h"
#include "engine/runtime/time.h"
#include "modes/domination_mode.h"
#include "mode_fixture.h"

namespace fp::test {
namespace {

class DominationTest : public ModeTest {
 protected:
  // A, B, C neighbour each other; D neighbours A only; G is a ghost point beside A.
  void Level() {
    a = AddPoint<CapturePoint>("A", -1);
    b = AddPoint<CapturePoint>("B", -1);
    c = AddPoint<CapturePoint>("C", -1);
    d = AddPoint<CapturePoint>("D", -1);
    g = AddPoint<CapturePoint>("G", -1);
    g->isGhostSpawn = true;
    Link(a, b);
    Link(a, c);
    Link(b, c);
    Link(a, d);
    Link(a, g);
    Registry();
  }
  DominationMode* Mode() {
    mode = GameObject::Create("Mode")->AddComponent<DominationMode>();
    return mode;
  }
  // The round made of these three flags, domination running from now.
  void Round(CapturePoint* x, CapturePoint* y, CapturePoint* z) {
    mode->currentRound.flags = {Ref<CapturePoint>(x), Ref<CapturePoint>(y), Ref<CapturePoint>(z)};
    mode->hasRound = true;
    mode->dominationRunning = true;
    mode->dominationStartTime = Time::time();
  }
  // Red holds the whole round and its bar reaches the end.
  void RedFillsTheBar() {
    Round(a, b, c);
    a->owner = b->owner = c->owner = 1;
    mode->domination = {0.0f, 0.999f};
    mode->Advance(1.0f);
  }
  CapturePoint *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *g = nullptr;
  DominationMode* mode = nullptr;
};

TEST_F(DominationTest, FlagSetsAreTheDistinctTriplesAroundAPointWithoutGhosts) {
  Level();
  const std::vector<FlagSet> sets = DominationMode::BuildFlagSets({a, b, c, d});
  ASSERT_EQ(sets.size(), 3u);
  int triangles = 0;
  for (const FlagSet& s : sets) {
    EXPECT_TRUE(s.Contains(a));
    triangles += s.isTriangle == 1.0f;
    if (s.isTriangle == 1.0f) {
      EXPECT_TRUE(s.Contains(b) && s.Contains(c));
    }
  }
  EXPECT_EQ(triangles, 1);

  // The mode leaves the ghost point out of every set.
  Mode()->StartGame();
  ASSERT_EQ(mode->flagSets.size(), 3u);
  for (const FlagSet& s : mode->flagSets) EXPECT_FALSE(s.Contains(g));
  EXPECT_TRUE(mode->hasRound);
}

TEST_F(DominationTest, ALevelWithoutThreeNeighbouringFlagsPlaysNoRound) {
  CapturePoint* x = AddPoint<CapturePoint>("X", 0);
  CapturePoint* y = AddPoint<CapturePoint>("Y", 1);
  Link(x, y);
  Registry();
  Mode()->StartGame();
  EXPECT_TRUE(mode->flagSets.empty());
  EXPECT_FALSE(mode->hasRound);
  mode->dominationRunning = true;
  Step(10);
  EXPECT_EQ(mode->domination, (std::array<float, 2>{0.0f, 0.0f}));
}

TEST_F(DominationTest, RoundScore) {
  Level();
  FlagSet abc;
  abc.flags = {Ref<CapturePoint>(a), Ref<CapturePoint>(b), Ref<CapturePoint>(c)};
  abc.isTriangle = 1.0f;
  struct Case {
    const char* name;
    int ownerA, ownerB, ownerC, ownerD, losing;
    float score;
  } cases[] = {
      // Nobody holds a flag of the set: the triangle's 1 + 10.
      {"unowned", -1, -1, -1, -1, -1, 11.0f},
      {"unowned after blue lost", -1, -1, -1, -1, 0, 9.5f},
      // Blue A and B, red C: tilt +1; neighbours: A sees B (+0.2) and C (-0.2), B sees A (+0.2)
      // and C (-0.2), C sees A and B (+0.4): tilt 1.4.
      {"two blue one red", 0, 0, 1, -1, -1, 1.0f - 1.4f},
      // Red lost the last round: the tilt leans 1.5 towards blue.
      {"two blue one red after red lost", 0, 0, 1, -1, 1, 1.0f - 2.9f},
      // D, a neighbour of A outside the set, owned by red.
      {"neighbour outside", -1, -1, -1, 1, -1, 11.0f - 0.2f},
  };
  for (const Case& k : cases) {
    a->owner = k.ownerA;
    b->owner = k.ownerB;
    c->owner = k.ownerC;
    d->owner = k.ownerD;
    EXPECT_NEAR(abc.GetScoreWithoutChance(k.losing), k.score, 1e-4f) << k.name;
    for (int i = 0; i < 50; ++i) {
      const float s = abc.GetScore(k.losing);
      EXPECT_GE(s, k.score - 1e-4f) << k.name;
      EXPECT_LE(s, k.score + FlagSet::RANDOM_PART + 1e-4f) << k.name;
    }
  }
  // A flag under threat is worth a point; an inactive flag rules the set out.
  a->owner = b->owner = c->owner = d->owner = -1;
  a->contestedAction.StartLifetime(10.0f);
  EXPECT_NEAR(abc.GetScoreWithoutChance(-1), 12.0f, 1e-4f);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(abc.GetScoreWithoutChance(-1), std::numeric_limits<float>::lowest());
}

TEST_F(DominationTest, ANewRoundIsAnotherSetAndTheBarsStartEmpty) {
  Level();
  Mode()->StartGame();
  for (int i = 0; i < 10; ++i) {
    const FlagSet before = mode->currentRound;
    mode->domination = {0.4f, 0.3f};
    mode->barsMet = true;
    mode->GenerateNewRound(i % 2);
    EXPECT_FALSE(mode->currentRound == before);
    EXPECT_EQ(mode->domination, (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_FALSE(mode->barsMet);
  }
}

TEST(DominationRules, TheRampStartsAtOneMinuteAndTriplesByFiveMinutes) {
  struct Case {
    float seconds, ramp;
  } cases[] = {{0, 1}, {60, 1}, {180, 2}, {300, 3}, {900, 3}};
  for (const Case& c : cases) EXPECT_NEAR(DominationMode::Ramp(c.seconds), c.ramp, 1e-5f) << c.seconds << " s";
}

TEST_F(DominationTest, BarsGrowByTheFlagsHeldAndTheRamp) {
  Level();
  Mode();
  Round(a, b, c);
  struct Case {
    int blue, red;
    float ago, blueRate, redRate;
  } cases[] = {
      {3, 0, 0.0f, 1.0f / 100, 0.0f},
      {1, 2, 0.0f, 1.0f / 210, 1.0f / 180},
      {2, 0, 180.0f, 2.0f / 180, 0.0f},
      {0, 3, 400.0f, 0.0f, 3.0f / 100},
  };
  for (const Case& k : cases) {
    CapturePoint* flags[] = {a, b, c};
    for (int i = 0; i < 3; ++i) flags[i]->owner = i < k.blue ? 0 : (i < k.blue + k.red ? 1 : -1);
    mode->domination = {0.0f, 0.0f};
    mode->barsMet = false;
    mode->dominationStartTime = Time::time() - k.ago;
    for (int i = 0; i < 10; ++i) mode->Advance(1.0f);
    EXPECT_NEAR(mode->domination[0], 10 * k.blueRate, 1e-4f) << k.blue << " to " << k.red;
    EXPECT_NEAR(mode->domination[1], 10 * k.redRate, 1e-4f) << k.blue << " to " << k.red;
  }
}

TEST_F(DominationTest, OnceTheBarsMeetTheStrongerSidePushesAndEqualSidesStandStill) {
  Level();
  Mode();
  Round(a, b, c);
  a->owner = 0;
  b->owner = 0;
  c->owner = 1;
  mode->domination = {0.6f, 0.45f};
  mode->Advance(0.1f);
  EXPECT_TRUE(mode->barsMet);
  EXPECT_NEAR(mode->domination[0] + mode->domination[1], 1.0f, 1e-5f);
  EXPECT_GT(mode->domination[0], 0.6f);

  c->owner = -1;
  b->owner = 1;  // one each
  const std::array<float, 2> met = mode->domination;
  mode->Advance(5.0f);
  EXPECT_EQ(mode->domination, met);
}

TEST_F(DominationTest, ARoundWonCostsTheLoserABattalionAndTheLastEndsTheMatch) {
  Level();
  Mode()->StartGame();
  RedFillsTheBar();
  EXPECT_EQ(mode->battalions, (std::array<int, 2>{2, 3}));
  EXPECT_FALSE(mode->dominationRunning);
  EXPECT_TRUE(mode->IsInvoking("StartDomination"));
  EXPECT_EQ(mode->domination, (std::array<float, 2>{0.0f, 0.0f}));
  EXPECT_NE(OverlayText().find(" LOST A BATTALION"), std::string::npos);

  // The countdown brings the domination back after 90 s.
  Step(4510);
  EXPECT_TRUE(mode->dominationRunning);

  mode->battalions[0] = 1;
  RedFillsTheBar();
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{0, 3}));
}

TEST_F(DominationTest, ASideWithoutBattalionsLosesItsFirstRound) {
  Level();
  params().useConquestRules = true;
  params().conquestBattalions = {0, 5};
  Mode()->StartGame();
  EXPECT_EQ(mode->battalions, (std::array<int, 2>{0, 3}));
  RedFillsTheBar();
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
}

TEST_F(DominationTest, OrdersTowardsFlagsOutsideTheRoundLoseSixPoints) {
  Level();
  Mode();
  Round(a, b, c);
  using T = Order::OrderType;
  struct Case {
    T type;
    SpawnPoint* target;
    int priority;
  } cases[] = {
      {T::Attack, d, 4},         {T::Defend, d, 4},          {T::Move, d, 4},        {T::Attack, b, 10},
      {T::Defend, c, 10},        {T::Roam, d, 10},           {T::Repair, d, 10},     {T::PatrolBase, d, 10},
      {T::PatrolWaypoints, d, 10},
  };
  for (const Case& k : cases) {
    Order order(k.type, a, k.target, true);
    EXPECT_EQ(mode->ModifyOrderPriority(&order, 10), k.priority) << Order::TypeName(k.type) << " to " << k.target->shortName;
  }
}

}  // namespace
}  // namespace fp::test
