// The battalion mode: tickets by game length, the share of soldiers alive per battalion, who
// bleeds at which flag counts and how fast, deaths that cost a ticket or not, the cap on the last
// battalion, battalion losses and the match result.
#include <gtest/gtest.h>

#include "modes/battle_infantry_panel.h"
#include "modes/battle_mode.h"
#include "mode_fixture.h"

namespace fp::test {
namespace {

class BattleModeTest : public ModeTest {
 protected:
  // A level of `blue` blue and `red` red points, `perTeam` soldiers a side, and the mode started.
  BattleMode* Start(int blue, int red, int perTeam = 10) {
    for (int i = 0; i < blue; ++i) AddPoint("Blue", 0);
    for (int i = 0; i < red; ++i) AddPoint("Red", 1);
    Registry();
    Bots(0, perTeam);
    Bots(1, perTeam);
    mode = GameObject::Create("Mode")->AddComponent<BattleMode>();
    mode->StartGame();
    return mode;
  }
  SpawnPoint* Point(int i) { return registry->spawnPoints[static_cast<size_t>(i)].get(); }
  BattleMode* mode = nullptr;
};

TEST(BattleModeRules, TicketsByLengthAndTheShareAliveByBattalionsLeft) {
  struct Case {
    int length, tickets;
  } lengths[] = {{0, 60}, {1, 100}, {2, 200}, {3, 400}, {7, 400}, {-1, 60}};
  for (const Case& c : lengths) EXPECT_EQ(BattleMode::TicketsForLength(c.length), c.tickets) << "length " << c.length;

  struct Cap {
    int battalions, actors, cap;
  } caps[] = {{3, 10, 10}, {2, 10, 8}, {1, 10, 6}, {2, 7, 6}, {1, 7, 4}, {0, 10, 6}, {5, 10, 10}};
  for (const Cap& c : caps)
    EXPECT_EQ(BattleMode::ActiveSoldierCap(c.battalions, c.actors), c.cap) << c.battalions << " battalions of " << c.actors;
}

TEST(BattleModeRules, WhoBleedsAtWhichFlagCounts) {
  struct Case {
    int blue, red, bleeding;
    bool fast;
  } cases[] = {
      {4, 2, 1, false}, {4, 0, 1, true}, {3, 2, -1, false}, {2, 4, 0, false}, {0, 2, 0, true},
      {1, 0, 1, true},  {2, 2, -1, false},
      // Nobody holds a flag: the first test (blue at least twice red) holds, red bleeds fast.
      {0, 0, 1, true},
  };
  for (const Case& c : cases) {
    bool fast = false;
    EXPECT_EQ(BattleMode::BleedingTeamFor(c.blue, c.red, fast), c.bleeding) << c.blue << " to " << c.red;
    if (c.bleeding >= 0) {
      EXPECT_EQ(fast, c.fast) << c.blue << " to " << c.red;
    }
  }
}

TEST_F(BattleModeTest, StartGivesTicketsByLengthAndFullStrength) {
  params().gameLength = 2;
  Start(2, 2);
  EXPECT_EQ(mode->ticketsPerBattalion, 200);
  EXPECT_EQ(mode->tickets, (std::array<int, 2>{200, 200}));
  EXPECT_EQ(mode->maxActiveSoldiersAllowed, (std::array<int, 2>{10, 10}));
}

TEST_F(BattleModeTest, RedBleedsEveryFourSecondsOrEveryFifthOfASecondOnceItHoldsNothing) {
  params().gameLength = 1;
  Start(4, 2);
  mode->bleedStartTime = -1.0f;  // bleeding counts from the start
  Step(1);
  EXPECT_EQ(mode->bleedingTeam, 1);
  EXPECT_FALSE(mode->fastBleed);
  Step(400);  // 8 s: ticks at 4 s and 8 s
  EXPECT_EQ(mode->tickets[1], 98);
  EXPECT_EQ(mode->tickets[0], 100);

  Point(4)->owner = 0;
  Point(5)->owner = 0;
  Step(1);
  EXPECT_TRUE(mode->fastBleed);
  // The wait of 4 s that had begun runs out first; then a tick every 0.2 s.
  Step(200);
  const int afterSlowWait = mode->tickets[1];
  Step(50);  // 1 s
  EXPECT_EQ(mode->tickets[1], afterSlowWait - 5);

  Point(0)->owner = 1;  // 5 blue, 1 red: still fast
  Point(1)->owner = 1;
  Point(2)->owner = 1;  // 3 blue, 3 red: nobody
  Step(1);
  EXPECT_EQ(mode->bleedingTeam, -1);
  const int stopped = mode->tickets[1];
  Step(100);
  EXPECT_EQ(mode->tickets[1], stopped);
}

TEST_F(BattleModeTest, NoBleedingBeforeItsStartTime) {
  Start(4, 0);
  mode->PlayerAcceptedLoadoutFirstTime();
  Step(250);  // 5 s of fast bleeding time, but the start is 60 s away
  EXPECT_EQ(mode->tickets[1], mode->ticketsPerBattalion);
}

TEST_F(BattleModeTest, DeathsCostATicketUnlessSilent) {
  Start(2, 2);
  std::vector<Ref<Actor>> blue = ActorManager::ActorsOnTeam(0);
  Kill(blue[0].get());
  EXPECT_EQ(mode->tickets[0], mode->ticketsPerBattalion - 1);
  blue[1]->KillSilently();
  EXPECT_EQ(mode->tickets[0], mode->ticketsPerBattalion - 1);
}

TEST_F(BattleModeTest, BattalionsFallOneByOneThenTheMatchIsLostAndRecorded) {
  params().gameLength = 0;
  params().useConquestRules = true;
  params().conquestBattalions = {2, 3};
  Start(2, 2);
  EXPECT_EQ(mode->battalions, (std::array<int, 2>{2, 3}));
  EXPECT_EQ(mode->maxActiveSoldiersAllowed[0], 8);

  for (int i = 0; i < 60; ++i) mode->LoseTicket(0);
  EXPECT_EQ(mode->battalions[0], 1);
  EXPECT_EQ(mode->tickets[0], 60);
  EXPECT_EQ(mode->maxActiveSoldiersAllowed[0], 6);
  EXPECT_NE(OverlayText().find(" LOST A BATTALION"), std::string::npos);

  // On the last battalion the living soldiers never outnumber the tickets left.
  for (int i = 0; i < 56; ++i) mode->LoseTicket(0);
  EXPECT_EQ(mode->tickets[0], 4);
  EXPECT_EQ(mode->maxActiveSoldiersAllowed[0], 4);
  EXPECT_FALSE(BattleResult::HasResult());

  for (int i = 0; i < 4; ++i) mode->LoseTicket(0);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  EXPECT_TRUE(BattleResult::latest->gameModeSupportsBattalions);
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{0, 3}));
  // The campaign's own numbers are not the ones the match used up.
  EXPECT_EQ(params().conquestBattalions, (std::array<int, 2>{2, 3}));
}

TEST_F(BattleModeTest, NoTicketIsLostOnceTheMatchIsOver) {
  Start(2, 2);
  GameManager::gameOver = true;
  mode->LoseTicket(1);
  EXPECT_EQ(mode->tickets[1], mode->ticketsPerBattalion);
}

TEST_F(BattleModeTest, SurrenderRecordsTheOtherSidesWinWithNoBattalionsForThePlayer) {
  params().playerTeam = 1;
  Start(2, 2);
  mode->battalions = {2, 3};
  mode->OnSurrender();
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 0);
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{2, 0}));
}

TEST_F(BattleModeTest, PanelsShowTheFightingWaitingAndLostBattalions) {
  std::vector<BattleInfantryPanel*> panels;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = GameObject::Create("Panel");
    auto* p = go->AddComponent<BattleInfantryPanel>();
    p->label = GameObject::Create("Label")->AddComponent<Text>();
    p->deadObject = GameObject::Create("Dead");
    p->deadObject->SetActive(false);
    panels.push_back(p);
  }
  AddPoint("Blue", 0);
  AddPoint("Red", 1);
  Registry();
  Bots(0, 4);
  Bots(1, 4);
  mode = GameObject::Create("Mode")->AddComponent<BattleMode>();
  for (BattleInfantryPanel* p : panels) mode->blueInfantryPanels.emplace_back(p);
  params().gameLength = 0;
  mode->StartGame();
  EXPECT_EQ(panels[2]->label->text(), "60");
  mode->LoseTicket(0);
  EXPECT_EQ(panels[2]->label->text(), "59");
  for (int i = 0; i < 59; ++i) mode->LoseTicket(0);
  EXPECT_TRUE(panels[2]->deadObject->activeSelf());
  EXPECT_FALSE(panels[2]->label->gameObject()->activeSelf());
  EXPECT_EQ(panels[1]->label->text(), "60");
  EXPECT_FALSE(panels[1]->deadObject->activeSelf());
}

}  // namespace
}  // namespace fp::test
