// The campaign AI on small boards: the world state's pass costs, distances and reachability, the
// resource advantage, the typing and scoring of actions, the choice of sources and the hops of a
// move, and the pacing of its turn.
#include <gtest/gtest.h>

#include <stdexcept>

#include "campaign/ai/conquest_ai.h"
#include "campaign/ai/conquest_ai_heuristics.h"
#include "campaign/ai/world_state.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

using Decision = ConquestActionDecisionData;

// Lays out small graphs of territories with owners, soldiers and headquarters, and checks the AI's
// stages one at a time before letting it play a whole turn. A WorldState is built from the board
// and holds distances and counts; ConquestAi uses it to generate and score actions, then plans a
// chosen action as a sequence of moves. A test that calls those stages directly has to fill
// ai.worldState first and renew it after changing the board, while TryPlayNextStep builds its own.
// Team 0 is the player, team 1 the AI and -1 nobody.
class CampaignAiTest : public test::CampaignTest {
 protected:
  // Territories 0..n-1 along x; `links` as for Board.
  ConquestCampaign* Line(int n, const std::vector<std::pair<int, int>>& links) {
    t.clear();
    for (int i = 0; i < n; ++i) t.push_back(Territory("T" + std::to_string(i), {static_cast<float>(i), 0, 0}));
    // Object name and display name are made equal, so expected texts can name a territory by its
    // index, as in "From T0(2), to T1".
    for (LevelClickable* l : t) l->displayName = l->gameObject()->name();
    return Board(t, links);
  }
  // The first `tapped` soldiers are tapped and the rest are not: 3 soldiers with 1 tapped leaves 2
  // able to move. With the default counts only the owner changes.
  static void Own(LevelClickable* l, int team, int soldiers = 0, int tapped = 0) {
    l->SetOwner(team);
    for (int i = 0; i < soldiers; ++i) Miniature(l, team)->SetTapped(i < tapped);
  }
  // This sets the first owner, not the current one, so a test also calls Own to say who holds the
  // headquarters now.
  static void Hq(LevelClickable* l, int team) {
    l->isHq = true;
    l->defaultOwner = static_cast<SpawnPoint::Team>(team);
  }
  std::vector<LevelClickable*> t;
};

TEST_F(CampaignAiTest, PassCostsAreFreeOnlyThroughTheTeamsOwnMoveAgainGround) {
  ConquestCampaign* board = Line(3, {{0, 1}, {1, 2}});
  Own(t[0], 1);
  t[0]->isMoveAgainTile = true;
  Own(t[1], 0);
  t[1]->isMoveAgainTile = true;
  WorldState w(*board);
  EXPECT_EQ(w.PassCost(t[0], 1), 1) << "the AI's move-again flag is off";
  // The same world state is asked again after the flag changes, so PassCost has to read the flag
  // when it is called.
  t[0]->SetMoveAgainEnabled(true);
  EXPECT_EQ(w.PassCost(t[0], 1), 0);
  EXPECT_EQ(w.PassCost(t[1], 0), 0) << "the player's move-again ground, active or not";
  EXPECT_EQ(w.PassCost(t[1], 1), 1) << "not the team's";
  EXPECT_EQ(w.PassCost(t[2], 1), 1);
  // Team 5 owns nothing here, so it pays the full cost.
  EXPECT_EQ(w.PassCost(t[0], 5), 1);
}

TEST_F(CampaignAiTest, DistancesCountPaidTerritoriesAndAnUnreachableOneIsMinusOne) {
  // 0 (AI HQ) - 1 - 2 - 3 (player HQ), and 4 alone.
  ConquestCampaign* board = Line(5, {{0, 1}, {1, 2}, {2, 3}});
  Hq(t[0], 1);
  Hq(t[3], 0);
  Own(t[0], 1, 1);
  Own(t[1], 1);
  Own(t[3], 0);
  WorldState w(*board);
  // Expected distances for T0 to T4: each step along the chain costs 1, and T4 has no connection.
  const int hq[] = {0, 1, 2, 3, -1};
  const int enemyHq[] = {3, 2, 1, 0, -1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w.GetLevelState(t[static_cast<size_t>(i)])->myHqDistance, hq[i]) << i;
    EXPECT_EQ(w.GetLevelState(t[static_cast<size_t>(i)])->enemyHqDistance, enemyHq[i]) << i;
    EXPECT_EQ(w.GetLevelState(t[static_cast<size_t>(i)])->enemyArmyDistance, -1) << "no player soldiers";
  }
  // The AI's only soldier is on T0, two steps from T2.
  EXPECT_EQ(w.GetLevelState(t[2])->myArmyDistance, 2);
  // The 2 is measured from T1, which the AI owns but has no soldiers on; T0 is 3 away.
  EXPECT_EQ(w.closestEnemyHQDistance, 2);
  ASSERT_NE(w.myHqState, nullptr);
  EXPECT_EQ(w.myHqState->level, t[0]);

  // An active AI move-again territory on the way is free.
  t[1]->isMoveAgainTile = true;
  t[1]->SetMoveAgainEnabled(true);
  // Distances are worked out when a world state is built, so the new flag needs a new one. T2
  // drops from 2 to 1 and T3 from 3 to 2.
  WorldState free(*board);
  EXPECT_EQ(free.GetLevelState(t[2])->myHqDistance, 1);
  EXPECT_EQ(free.GetLevelState(t[3])->myHqDistance, 2);

  // Writing back gives every territory its parent towards the root, none when unreached.
  std::map<LevelClickable*, LevelClickable*> parents;
  std::map<LevelClickable*, int> dist;
  // The root is T3 and the last argument is the team whose pass costs apply. The callback receives
  // a territory, its parent and its distance.
  free.RunDjikstra([this](LevelClickable* l) { return l == t[3]; },
                   [&](LevelClickable* l, LevelClickable* p, int d) { parents[l] = p; dist[l] = d; }, 1);
  EXPECT_EQ(parents[t[0]], t[1]);
  EXPECT_EQ(parents[t[3]], nullptr);
  EXPECT_EQ(parents[t[4]], nullptr);
  // This also proves that the callback ran for the unreached T4: an entry missing from the map
  // would read as 0, and a missing parent would look like the null expected above.
  EXPECT_EQ(dist[t[4]], -1);
}

TEST_F(CampaignAiTest, AHeadquartersKeepsCountingForItsFirstOwnerButIsNoLongerTheAis) {
  ConquestCampaign* board = Line(2, {{0, 1}});
  Hq(t[0], 1);
  // The AI is the first owner of T0 but the player holds it. The AI therefore has no headquarters
  // state, yet T1 still measures its distance from T0.
  Own(t[0], 0, 1);
  Own(t[1], 1, 1);
  WorldState w(*board);
  EXPECT_EQ(w.myHqState, nullptr);
  EXPECT_EQ(w.GetLevelState(t[1])->myHqDistance, 1);
  EXPECT_EQ(w.GetLevelState(t[1])->enemyArmyDistance, 1);
  // Friendly and enemy are seen from the AI's side, not the territory owner's: T0 is the player's,
  // and its AI neighbour counts as friendly.
  EXPECT_EQ(w.GetLevelState(t[0])->adjacentFriendlyCount, 1);
  EXPECT_EQ(w.GetLevelState(t[1])->adjacentEnemyCount, 1);
}

TEST_F(CampaignAiTest, ReachabilityGoesOnOnlyThroughActiveMoveAgainTerritories) {
  ConquestCampaign* board = Line(4, {{0, 1}, {1, 2}, {2, 3}});
  (void)board;
  using V = std::vector<LevelClickable*>;
  // The starting territory is part of the result, and the order is checked too.
  EXPECT_EQ(ConquestAi::GetReachableLevelsFrom(t[0]), (V{t[0], t[1]}));
  t[1]->isMoveAgainTile = true;
  EXPECT_EQ(ConquestAi::GetReachableLevelsFrom(t[0]), (V{t[0], t[1]})) << "the flag is off";
  t[1]->SetMoveAgainEnabled(true);
  // T1 lets the walk go on to T2, which is no move-again territory, so T3 stays out.
  EXPECT_EQ(ConquestAi::GetReachableLevelsFrom(t[0]), (V{t[0], t[1], t[2]}));
  // The starts come first in the order given, then T2 as T3's neighbour and T1 as T0's. T1 leads
  // on to T2 as well, but T2 is not listed twice.
  EXPECT_EQ(ConquestAi::GetReachableLevelsFrom(V{t[3], t[0]}), (V{t[3], t[0], t[2], t[1]}));
}

TEST_F(CampaignAiTest, TheResourceAdvantageMustBeStrictlyPositive) {
  ConquestCampaign* board = Line(1, {});
  // The cases agree with weights of 0.01 for gold and 0.1 for research: 1 research against 20 gold
  // gives 0.1 - 0.2, no advantage, while 2 against 19 gives 0.2 - 0.19, just enough.
  const struct {
    int aiGold, aiResearch, playerGold, playerResearch;
    bool advantage;
  } cases[] = {{10, 1, 10, 1, false}, {11, 1, 10, 1, true}, {0, 1, 20, 0, false}, {0, 2, 19, 0, true}, {0, 0, 0, 0, false}};
  for (const auto& c : cases) {
    CampaignBase::ResourcesOf(1)->resourceGain[0] = c.aiGold;
    CampaignBase::ResourcesOf(1)->resourceGain[1] = c.aiResearch;
    CampaignBase::ResourcesOf(0)->resourceGain[0] = c.playerGold;
    CampaignBase::ResourcesOf(0)->resourceGain[1] = c.playerResearch;
    WorldState w(*board);
    EXPECT_EQ(w.resourceGainAdvantage[0], c.aiGold - c.playerGold);
    EXPECT_EQ(w.HasOverallResourceAdvantage(), c.advantage) << c.aiGold << " " << c.aiResearch;
  }
}

TEST_F(CampaignAiTest, ActionsAreTypedInOrderAttackNeutralRecruitDefendIdle) {
  // 0 player (soldier) - 1 neutral - 2 AI recruiting - 3 AI next to the player - 4 AI far away.
  ConquestCampaign* board = Line(6, {{0, 1}, {1, 2}, {0, 3}, {2, 4}, {4, 5}});
  Own(t[0], 0, 1);
  Own(t[2], 1, 1);
  // The recruits per turn are set before OnNewTurn, which makes them available for the AI's turn.
  t[2]->recruitsPerTurn = 1;
  t[2]->OnNewTurn(1);
  Own(t[3], 1);
  Own(t[4], 1);
  Own(t[5], 1);
  WorldState w(*board);
  using T = ConquestAction::Type;
  // T2 is also the AI's, but recruiting is tested before defending. T3 is one step from the
  // player's soldier and T5 is four, through T4, T2 and T1, which is why one defends and the other
  // idles.
  const std::pair<int, T> cases[] = {{0, T::Attack}, {1, T::CaptureNeutral}, {2, T::Recruit}, {3, T::Defend}, {5, T::Idle}};
  for (auto [i, type] : cases) {
    ConquestAction a(t[static_cast<size_t>(i)]);
    a.GenerateType(w);
    EXPECT_EQ(a.type, type) << i;
  }
  // With no player soldiers anywhere every distance is -1, which is "near": Defend.
  t[0]->soldiers.front()->Die();
  // The frames give the dead soldier time to leave the board before the next world state is built.
  Step(200);
  WorldState none(*board);
  ConquestAction far(t[5]);
  far.GenerateType(none);
  EXPECT_EQ(far.type, T::Defend);
}

TEST_F(CampaignAiTest, DecisionsJoinWithTheHigherScoresBoundsAndATieTakesTheSecond) {
  // Scores add up, 10 + 5 = 15, while the bounds come from whichever decision scores higher. Here
  // that is `a` with a minimum of 2, in either order of joining.
  const Decision a(10, 2, 2), b(5, 1, 3);
  Decision j = Decision::Join(a, b);
  EXPECT_FLOAT_EQ(j.score, 15);
  EXPECT_EQ(j.min, 2);
  j = Decision::Join(b, a);
  EXPECT_EQ(j.min, 2);
  j = Decision::Join(Decision(10, 3, 3), Decision(10, 1, 2));
  EXPECT_EQ(j.min, 1) << "a tie takes the second's";
  EXPECT_EQ(j.max, 2);
  // A decision made from a score alone gets the bounds 1 to 3.
  const Decision fromScore(7);
  EXPECT_EQ(fromScore.min, 1);
  EXPECT_EQ(fromScore.max, 3);
  EXPECT_EQ(Decision::DontCare().score, 0);
  // Both bounds are brought into 1 to 3: -4 becomes 1 and 9 becomes 3.
  Decision c(1, -4, 9);
  c.ClampMinMax();
  EXPECT_EQ(c.min, 1);
  EXPECT_EQ(c.max, 3);
  // The minimum of 3 is already in range, so the maximum of 1 is raised to it and the bounds never
  // cross.
  Decision d(1, 3, 1);
  d.ClampMinMax();
  EXPECT_EQ(d.max, 3) << "max is clamped from min";
  EXPECT_EQ(Decision(2.5f, 1, 3).ToString(), "score=2.5, min=1, max=3");
}

TEST_F(CampaignAiTest, TheAttackAndDefenceTablesScoreTheSoldierBalance) {
  ConquestCampaign* board = Line(2, {{0, 1}});
  Own(t[0], 0, 2);
  Own(t[1], 1, 1);
  WorldState w(*board);
  ConquestAction attack(t[0]);
  // Two player soldiers hold T0, so the rows are balances of -2, -1, 0 and +1: an even fight
  // already scores 80 and one soldier more scores 100.
  const struct {
    int available;
    float score;
  } attacks[] = {{0, 0}, {1, 30}, {2, 80}, {3, 100}};
  for (const auto& c : attacks) {
    attack.allAvailableSoldiersCount = c.available;
    const Decision d = ConquestAiHeuristics::BaseAttackDecisionData(attack, w);
    EXPECT_FLOAT_EQ(d.score, c.score) << c.available;
    EXPECT_EQ(d.min, 1);
    EXPECT_EQ(d.max, 3);
  }
  ConquestAction own(t[1]);
  EXPECT_FLOAT_EQ(ConquestAiHeuristics::BaseAttackDecisionData(own, w).score, 100) << "not the enemy's";
  // Two player soldiers stand next to T1. Defending scores 80 until the available soldiers
  // outnumber them, and 3 against 2 lowers it to 70.
  const struct {
    int available;
    float score;
  } defences[] = {{0, 80}, {1, 80}, {2, 80}, {3, 70}};
  for (const auto& c : defences) {
    own.allAvailableSoldiersCount = c.available;
    const Decision d = ConquestAiHeuristics::BaseDefendDecisionData(own, w);
    EXPECT_FLOAT_EQ(d.score, c.score) << c.available;
    EXPECT_EQ(d.min, 1) << "E = 2";
  }
  EXPECT_FLOAT_EQ(ConquestAiHeuristics::BaseDefendDecisionData(attack, w).score, 0) << "not the AI's: don't care";
  EXPECT_FLOAT_EQ(ConquestAiHeuristics::resourceWeight[0], 0.01f);
  EXPECT_FLOAT_EQ(ConquestAiHeuristics::resourceWeight[1], 0.1f);
  EXPECT_FLOAT_EQ(ConquestAiHeuristics::resourceWeight[2], 0.0f);
}

TEST_F(CampaignAiTest, ARecruitmentScoresAThousandLessItsCostPlusItsDefence) {
  ConquestCampaign* board = Line(2, {{0, 1}});
  Hq(t[1], 1);
  Own(t[0], 0, 3);
  Own(t[1], 1, 1);
  t[1]->recruitsPerTurn = 1;
  t[1]->recruitCost = 30;
  t[1]->OnNewTurn(1);
  ConquestAi ai(board);
  ai.worldState = std::make_unique<WorldState>(*board);
  ConquestAction a = ai.GenerateAction(t[1]);
  EXPECT_EQ(a.type, ConquestAction::Type::Recruit);
  EXPECT_EQ(a.allAvailableSoldiersCount, 1);
  // The recruitment alone would score 1000 - 0.3, but only one soldier is available for the two
  // asked for, so the decision stays at its neutral 0.
  EXPECT_FLOAT_EQ(a.decision.score, 0) << "E = 3 asks for 2 soldiers: the recruitment is not joined";
  EXPECT_TRUE(a.IsValid()) << "a recruitment is always valid";
  Miniature(t[1], 1);
  // The added soldier is counted only by a world state built after it arrived.
  ai.worldState = std::make_unique<WorldState>(*board);
  a = ai.GenerateAction(t[1]);
  EXPECT_EQ(a.allAvailableSoldiersCount, 2);
  // The cost of 30 gold weighs 30 * 0.01 = 0.3, so the sum is 1079.7.
  EXPECT_FLOAT_EQ(a.decision.score, 1000 - 0.3f + 80) << "E = 3, A = 2: the defence table's 80";
}

TEST_F(CampaignAiTest, GeneratedActionsDropTheUnreachableSortAndFollowTheHeadquarters) {
  // 0 AI HQ (2 soldiers) - 1 neutral - 2 player HQ (1 soldier); 3 neutral behind the AI.
  ConquestCampaign* board = Line(4, {{0, 1}, {1, 2}, {0, 3}});
  Hq(t[0], 1);
  Hq(t[2], 0);
  Own(t[0], 1, 2);
  Own(t[2], 0, 1);
  ConquestAi ai(board);
  ai.worldState = std::make_unique<WorldState>(*board);
  const std::vector<ConquestAction> actions = ai.GenerateActions();
  // T0, T1 and T3 remain. T2 is two steps from the AI's soldiers and T1 is no move-again
  // territory, so it cannot be reached.
  ASSERT_EQ(actions.size(), 3u) << "the player's headquarters is out of reach this turn";
  EXPECT_EQ(actions.front().destination, t[1]) << "nearer the enemy headquarters: 50";
  EXPECT_FLOAT_EQ(actions.front().decision.score, 50);
  // The soldiers start on T0, 2 from the enemy headquarters. T1 is 1 away and earns the 50; T3 is
  // 3 away and earns nothing.
  EXPECT_EQ(actions.front().minSourceEnemyHQDistance, 2);
  for (const ConquestAction& a : actions) EXPECT_NE(a.destination, t[2]);
  for (const ConquestAction& a : actions)
    if (a.destination == t[3]) EXPECT_FLOAT_EQ(a.decision.score, 0) << "not nearer: nothing";
  // The sources count territories, not soldiers: both soldiers stand on T0.
  EXPECT_EQ(actions.front().ToString(), "ConquestAction: type=CaptureNeutral, destination=T1, sources=1, decision=score=50, min=1, max=3");
}

TEST_F(CampaignAiTest, AScoreAskingForMoreSoldiersThanReachIsIgnoredAndAnActionWithNoneIsInvalid) {
  // One AI soldier next to three of the player's: the attack's score asks for at least two, so it
  // is not joined and the attack keeps the neutral decision.
  ConquestCampaign* board = Line(2, {{0, 1}});
  Hq(t[0], 1);
  Own(t[0], 1, 1);
  Own(t[1], 0, 3);
  ConquestAi ai(board);
  ai.worldState = std::make_unique<WorldState>(*board);
  const ConquestAction attack = ai.GenerateAction(t[1]);
  EXPECT_EQ(attack.type, ConquestAction::Type::Attack);
  EXPECT_FLOAT_EQ(attack.decision.score, 0);
  EXPECT_EQ(attack.decision.min, 1);
  // The neutral decision asks for one soldier and one is there, so the attack is still valid
  // although it scores 0.
  EXPECT_TRUE(attack.IsValid());

  ConquestAction none(t[1]);
  none.allAvailableSoldiersCount = 0;
  EXPECT_FALSE(none.IsValid()) << "no soldier reaches it";
  none.type = ConquestAction::Type::Recruit;
  EXPECT_TRUE(none.IsValid()) << "a recruitment needs none";
  ConquestAction few(t[1]);
  few.allAvailableSoldiersCount = 1;
  few.decision = Decision(10, 2, 3);
  EXPECT_FALSE(few.IsValid());
  // Three soldiers now cover the minimum of 2, so only the maximum can make the action invalid.
  few.decision.max = 0;
  few.allAvailableSoldiersCount = 3;
  EXPECT_FALSE(few.IsValid()) << "max below 1";
}

TEST_F(CampaignAiTest, SourcesAreTakenLeastClaimedFirstAndTooFewIsAnError) {
  // Destination 0 (neutral) reached from 1, 2 and 3 (AI, one untapped soldier each).
  ConquestCampaign* board = Line(5, {{0, 1}, {0, 2}, {0, 3}, {1, 4}});
  for (int i = 1; i <= 3; ++i) Own(t[static_cast<size_t>(i)], 1, 1);
  ConquestAi ai(board);
  ai.worldState = std::make_unique<WorldState>(*board);
  ConquestAction action(t[0]);
  // Sources and bounds are filled in by hand, so that only the choice between sources is under
  // test.
  action.possibleSources = {t[1], t[2], t[3]};
  action.decision = Decision(10, 1, 2);
  ConquestAction runnerUp(t[4]);
  runnerUp.possibleSources = {t[1]};
  runnerUp.decision = Decision(5, 1, 3);
  ConquestAction zero(t[4]);
  zero.possibleSources = {t[2]};
  zero.decision = Decision(0, 1, 3);
  std::unique_ptr<ConquestMoveSequence> seq = ai.PlanMoveSequence(action, {runnerUp, zero});
  ASSERT_EQ(seq->moves.size(), 1u);
  // The maximum of 2 is met by two sources with one soldier each. T1 is left out because the
  // runner-up scoring 5 also wants it.
  ASSERT_EQ(seq->moves.front()->sources.size(), 2u);
  EXPECT_EQ(seq->moves.front()->sources[0].level, t[2]) << "claimed by nobody: the 0 scorer adds no claim";
  EXPECT_EQ(seq->moves.front()->sources[1].level, t[3]);
  EXPECT_EQ(seq->moves.front()->ToString(), "From T2(1), T3(1), to T0");

  // The minimum is now 3, while T1 and T2 hold one untapped soldier each.
  action.decision = Decision(10, 3, 3);
  action.possibleSources = {t[1], t[2]};
  try {
    ai.PlanMoveSequence(action, {});
    ADD_FAILURE() << "two soldiers for a minimum of three";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Action could not be carried out, not enough untapped soldiers found.");
  }
}

TEST_F(CampaignAiTest, OnlySixRunnerUpsClaim) {
  ConquestCampaign* board = Line(3, {{0, 1}, {0, 2}});
  Own(t[1], 1, 1);
  Own(t[2], 1, 1);
  ConquestAi ai(board);
  ai.worldState = std::make_unique<WorldState>(*board);
  ConquestAction action(t[0]);
  action.possibleSources = {t[1], t[2]};
  // With a maximum of 1 a single source is taken, so sources[0] shows which one was preferred.
  action.decision = Decision(10, 1, 1);
  std::vector<ConquestAction> runnerUps;
  for (int i = 0; i < 7; ++i) {
    ConquestAction r(t[0]);
    r.possibleSources = {i < 6 ? t[2] : t[1]};
    r.decision = Decision(5, 1, 1);
    runnerUps.push_back(r);
  }
  // Six claims on 2; the seventh on 1 does not count: 1 is unclaimed and goes first.
  EXPECT_EQ(ai.PlanMoveSequence(action, runnerUps)->moves.front()->sources[0].level, t[1]);
  // Only the first runner-up is left, and it claims T2.
  runnerUps.erase(runnerUps.begin() + 1, runnerUps.end());
  EXPECT_EQ(ai.PlanMoveSequence(action, runnerUps)->moves.front()->sources[0].level, t[1]);
  // With the claim moved to T1, T2 goes first although T1 is listed before it.
  runnerUps.front().possibleSources = {t[1]};
  EXPECT_EQ(ai.PlanMoveSequence(action, runnerUps)->moves.front()->sources[0].level, t[2]);
}

TEST_F(CampaignAiTest, MovesHopAlongTheShortestPathsAndMergeAtTheLastTerritory) {
  // 0 - 1 - 2 - 3 (destination) and 4 - 2: two sources whose paths end at 2.
  ConquestCampaign* board = Line(5, {{0, 1}, {1, 2}, {2, 3}, {4, 2}});
  Own(t[0], 1, 2);
  Own(t[4], 1, 1);
  Own(t[3], 1, 1);
  ConquestAi ai(board);
  ai.worldState = std::make_unique<WorldState>(*board);
  ConquestAction action(t[3]);
  // Each pair is a territory and the number of soldiers to take from it. T3 is both destination
  // and source: its soldier is already there.
  std::unique_ptr<ConquestMoveSequence> seq = ai.BuildMoveSequence(action, {{t[0], 2}, {t[4], 1}, {t[3], 1}});
  std::vector<std::string> texts;
  for (const auto& m : seq->moves) texts.push_back(m->ToString());
  // The groups first gather on T2, the last territory before the destination. T0's two soldiers
  // need two hops and T4's one, and then all three enter T3 in a single move that also lists the
  // soldier already there.
  EXPECT_EQ(texts, (std::vector<std::string>{"From T0(2), to T1", "From T1(2), to T2", "From T4(1), to T2", "From T2(3), T3(1), to T3"}));
  EXPECT_EQ(seq->ToString(), "Moves remaining: 4");
}

TEST_F(CampaignAiTest, AWalkWithNoWayOnStopsAtTheLookUpGuard) {
  // T2 has no connection, so no chain of parents leads from it to T0 and the walk has to end in
  // the guard's error.
  ConquestCampaign* board = Line(3, {{0, 1}});
  Own(t[2], 1, 1);
  ConquestAi ai(board);
  ai.worldState = std::make_unique<WorldState>(*board);
  ConquestAction action(t[0]);
  try {
    ai.BuildMoveSequence(action, {{t[2], 1}});
    ADD_FAILURE() << "no path";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Pathfinding node loop detected!");
  }
  EXPECT_EQ(ConquestAi::MAX_PARENT_LOOKUPS, 10001);
}

TEST_F(CampaignAiTest, AStepThatFailsEndsTheTurnAndTheNoHeadquartersAiDoesNothing) {
  ConquestCampaign* board = Line(2, {{0, 1}});
  // The AI has soldiers and a neutral neighbour to take, so only the lack of a headquarters keeps
  // it from moving.
  Own(t[0], 1, 2);
  ConquestAi ai(board);
  EXPECT_FALSE(ai.TryPlayNextStep()) << "no headquarters of its own";
  // The test never set a world state, so TryPlayNextStep built this one before it gave up.
  EXPECT_EQ(ai.worldState->myHqState, nullptr);
  EXPECT_EQ(t[1]->owner, -1);
}

TEST_F(CampaignAiTest, TheTurnPlaysOneStepASecondOfWallClockAndEndsWhenNothingScores) {
  // AI HQ 0 (2 soldiers) - neutral 1 - player HQ 2.
  ConquestCampaign* board = Line(3, {{0, 1}, {1, 2}});
  Hq(t[0], 1);
  Hq(t[2], 0);
  Own(t[0], 1, 2);
  Own(t[2], 0);
  board->EndPlayerTurn();
  ASSERT_FALSE(board->IsPlayerTurn());
  // 45 frames of 0.02 s make 0.9 s; the ten after them bring it to 1.1 s, past the one-second
  // wait.
  Step(45, 0.02f);  // 0.9 s
  EXPECT_EQ(t[1]->owner, -1) << "the first step waits a second";
  Step(10, 0.02f);
  EXPECT_EQ(t[1]->owner, 1) << "the neutral territory nearer the enemy headquarters";
  // The capture allows up to 3 soldiers, so both of those on T0 go.
  EXPECT_EQ(t[1]->soldiers.size(), 2u);
  EXPECT_FALSE(board->IsPlayerTurn());
  Step(45, 0.02f);
  EXPECT_FALSE(board->IsPlayerTurn()) << "the next step a second later";
  Step(10, 0.02f);
  // The AI's turn ends only when a later step finds nothing to do, so even this one-move turn
  // lasts two waits.
  EXPECT_TRUE(board->IsPlayerTurn()) << "nothing left to do: the turn is handed back";
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, 1);
  EXPECT_FALSE(t[1]->soldiers[0]->isTapped) << "the turn's cleanup";
}

}  // namespace
}  // namespace fp
