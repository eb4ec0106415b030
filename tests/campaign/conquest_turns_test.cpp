// The conquest turn cycle and battles on small boards: the first turn and its income, captions,
// a resumed turn, plain moves and battles, the move-again flag, the AI's moves, the match settings
// of a played battle, the automatic battle, a battle's result on the board and the board rebuilt
// after a match.
#include <gtest/gtest.h>

#include "campaign/ai/conquest_ai.h"
#include "campaign/ai/conquest_move.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "engine/math/random.h"
#include "modes/battle_result.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Plays the conquest rules on a line of three territories and checks owners, soldiers and gold
// after each step. LineBoard fills in the territories and builds the campaign from them, after
// which tests call the board's own methods for moves, turns and battles and use Step where the
// outcome needs frames. The campaign state is shared and static, so a test that resumes a turn or
// a battle must fill it before LineBoard, which then picks it up instead of starting anew. Team 0
// is the player, blue, and team 1 the AI, red.
class ConquestTurnsTest : public test::CampaignTest {
 protected:
  // Blue's headquarters (2 battalions, 20 gold a turn) - a middle territory (5 gold) - red's
  // headquarters (1 battalion, 10 gold and 1 research a turn).
  ConquestCampaign* LineBoard() {
    blue = Territory("Blue HQ");
    blue->defaultOwner = SpawnPoint::Team::Blue;
    blue->startBattalionCount = 2;
    blue->isHq = true;
    blue->production = {{ResourceType::Gold, 20}};
    // No default owner is set, so the middle starts neutral, with owner -1 and no soldiers.
    middle = Territory("Middle", {1, 0, 0});
    middle->production = {{ResourceType::Gold, 5}};
    red = Territory("Red HQ", {2, 0, 0});
    red->defaultOwner = SpawnPoint::Team::Red;
    red->startBattalionCount = 1;
    red->isHq = true;
    red->production = {{ResourceType::Gold, 10}, {ResourceType::Research, 1}};
    // The pairs are positions in the list: blue to middle and middle to red, with no direct link
    // between the headquarters.
    return Board({blue, middle, red}, {{0, 1}, {1, 2}});
  }
  // Returns a separate list, because a move takes soldiers out of the territory's own list while
  // the caller's list is still in use.
  static std::vector<SoldierMiniature*> All(LevelClickable* l) {
    std::vector<SoldierMiniature*> v;
    for (const Ref<SoldierMiniature>& s : l->soldiers) v.push_back(s.get());
    return v;
  }
  // Slot 0 holds gold; slot 1 holds research.
  static int Gold(int team) { return CampaignBase::ResourcesOf(team)->availableResources[0]; }

  // Null until LineBoard runs, and to be filled again by it whenever the board is rebuilt.
  LevelClickable* blue = nullptr;
  LevelClickable* middle = nullptr;
  LevelClickable* red = nullptr;
};

TEST_F(ConquestTurnsTest, ANewCampaignStartsTurnZeroWithThePlayersIncomeBeforeTheFirstMove) {
  ConquestCampaign* board = LineBoard();
  ASSERT_NE(board->ai, nullptr);
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, 0);
  EXPECT_TRUE(board->IsPlayerTurn());
  EXPECT_EQ(blue->soldiers.size(), 2u);
  EXPECT_EQ(Gold(0), 120) << "100 to start and the first turn's 20";
  EXPECT_EQ(Gold(1), 100) << "the AI is paid at its own turn";
  // The gain per turn is worked out from the start, even for the team that has not been paid yet.
  EXPECT_EQ(CampaignBase::ResourcesOf(1)->resourceGain[1], 1);
  EXPECT_EQ(board->PhaseCaption(), "TURN 0");
}

TEST_F(ConquestTurnsTest, CaptionsNameTheDayAndThePhaseOrTheTurn) {
  ConquestCampaign* board = LineBoard();
  board->phaseCycleName = "DAY";
  board->turnPhases = {{"MORNING", false}, {"NIGHT", true}};
  // With two phases the day is turn / 2 + 1 and the phase turn % 2. Turn 5 gives 5 / 2 + 1 = 3 and
  // 5 % 2 = 1, so day 3 at night.
  const struct {
    int turn;
    const char* caption;
    bool night;
  } cases[] = {{0, "DAY 1 - MORNING", false}, {1, "DAY 1 - NIGHT", true}, {2, "DAY 2 - MORNING", false}, {5, "DAY 3 - NIGHT", true}};
  for (const auto& c : cases) {
    CampaignBase::cachedState->turnNumber = c.turn;
    EXPECT_EQ(board->PhaseCaption(), c.caption);
    EXPECT_EQ(board->GetCurrentPhase()->nightTime, c.night);
  }
  // With no phases the caption falls back to the turn number and there is no current phase, so
  // callers of GetCurrentPhase have to expect null.
  board->turnPhases.clear();
  CampaignBase::cachedState->turnNumber = 7;
  EXPECT_EQ(board->PhaseCaption(), "TURN 7");
  EXPECT_EQ(board->GetCurrentPhase(), nullptr);
}

TEST_F(ConquestTurnsTest, AResumedTurnGoesOnWithoutASecondIncome) {
  // Has to be filled before LineBoard, as building the board is what reads it.
  CampaignState& state = LiveState();
  state.turnNumber = 4;
  state.isPlayerTurn = true;
  // An odd amount that a second income of 20 would visibly turn into 97.
  state.resources[0].availableResources[0] = 77;
  CampaignState::LevelState record;
  // Records are matched to territories by object name.
  record.objectName = "Blue HQ";
  record.owner = 0;
  record.battalions = 2;
  // One tapped battalion out of two comes back as the first soldier tapped and the second free.
  record.tappedBattalions = 1;
  state.levels.push_back(record);
  LineBoard();
  EXPECT_EQ(state.turnNumber, 4);
  EXPECT_EQ(Gold(0), 77);
  ASSERT_EQ(blue->soldiers.size(), 2u);
  EXPECT_TRUE(blue->soldiers[0]->isTapped);
  EXPECT_FALSE(blue->soldiers[1]->isTapped);
}

TEST_F(ConquestTurnsTest, TheAiTurnFollowsTheEndTurnAndTheNextPlayerTurnIsPaid) {
  ConquestCampaign* board = LineBoard();
  blue->soldiers[0]->SetTapped(true);
  // Cleanup, handover and the AI's income all happen inside this call, so the checks below need no
  // frame.
  board->EndPlayerTurn();
  EXPECT_FALSE(board->IsPlayerTurn());
  EXPECT_FALSE(blue->soldiers[0]->isTapped) << "the cleanup untaps";
  EXPECT_EQ(Gold(1), 110) << "the AI's income at its turn";
  EXPECT_TRUE(board->ai->IsTurnRunning());
  board->EndPlayerTurn();
  EXPECT_EQ(Gold(1), 110) << "ending the player's turn twice pays nothing";
  // The AI plays until nothing scores; then the player's turn 1 begins with its income.
  for (int i = 0; i < 3000 && !board->IsPlayerTurn(); ++i) Step(1, 0.05f);
  // The loop gives up after 3000 frames of 0.05 s, 150 s of game time, so an AI that never
  // finishes fails here instead of hanging the run.
  ASSERT_TRUE(board->IsPlayerTurn());
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, 1);
  // 120 from turn 0 plus the headquarters' 20, checked as a lower bound.
  EXPECT_GE(Gold(0), 140);
}

TEST_F(ConquestTurnsTest, TheEndTurnButtonShowsOnlyInThePlayersTurnWithNothingSelected) {
  ConquestCampaign* board = LineBoard();
  GameObject* go = GameObject::Create("End Turn");
  // The board updates the button's visibility as frames pass, so a Step comes before each check.
  board->endTurnButton = go->AddComponent<Button>();
  Step();
  EXPECT_TRUE(go->activeSelf());
  board->SelectLevel(blue);
  Step();
  EXPECT_FALSE(go->activeSelf());
  // Clears the selection first, so that in the last check only the AI's turn can be hiding the
  // button.
  board->CancelMove();
  board->EndPlayerTurn();
  Step();
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ConquestTurnsTest, AMoveIntoAnEmptyEnemyTerritoryCapturesItWithoutABattle) {
  ConquestCampaign* board = LineBoard();
  // Gives red the middle without any battalions: enemy ground, but nobody to fight.
  middle->SetOwner(1);
  board->MoveSoldiers(All(blue), middle);
  EXPECT_EQ(middle->owner, 0);
  EXPECT_EQ(middle->soldiers.size(), 2u);
  EXPECT_TRUE(middle->soldiers[0]->isTapped);
  EXPECT_EQ(board->attackDestination.get(), nullptr) << "no battle";
  // The headquarters' 20 plus the captured 5. Red loses that 5 again and is back at its own 10.
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->resourceGain[0], 25);
  EXPECT_EQ(CampaignBase::ResourcesOf(1)->resourceGain[0], 10);
}

TEST_F(ConquestTurnsTest, AMoveIntoHeldGroundPreparesABattleAndMovesNothing) {
  ConquestCampaign* board = LineBoard();
  board->MoveSoldiers(All(blue), middle);
  // The first move tapped both soldiers; they must be fresh again to attack in the same test.
  for (const Ref<SoldierMiniature>& s : middle->soldiers) s->SetTapped(false);
  board->MoveSoldiers(All(middle), red);
  // The attack is only recorded here. Soldiers and ownership stay as they are until a battle
  // result is resolved.
  EXPECT_EQ(board->attackDestination.get(), red);
  EXPECT_EQ(board->attackingSoldiers.size(), 2u);
  EXPECT_EQ(board->attackerBattalionCount, 2);
  EXPECT_EQ(board->defenderBattalionCount, 1);
  EXPECT_EQ(middle->soldiers.size(), 2u);
  EXPECT_EQ(red->owner, 1);
}

TEST_F(ConquestTurnsTest, AMoveOntoAnActiveMoveAgainTerritoryLeavesTheMoversUntappedOnce) {
  middle = nullptr;
  ConquestCampaign* board = LineBoard();
  middle = board->levels[1].get();
  middle->isMoveAgainTile = true;
  middle->SetOwner(0);
  // The new turn is what arms the move-again flag, and the territory already has to belong to team
  // 0 by then.
  middle->OnNewTurn(0);
  ASSERT_TRUE(middle->moveAgain());
  std::vector<SoldierMiniature*> first{blue->soldiers[0].get()};
  board->MoveSoldiers(first, middle);
  EXPECT_FALSE(middle->soldiers[0]->isTapped);
  EXPECT_FALSE(middle->moveAgain()) << "off for the rest of the turn";
  // The first mover has left blue's list, so the remaining soldier is now at index 0.
  std::vector<SoldierMiniature*> second{blue->soldiers[0].get()};
  board->MoveSoldiers(second, middle);
  // Index 1 is the second mover; the first arrived at index 0 and stayed untapped.
  EXPECT_TRUE(middle->soldiers[1]->isTapped);
}

TEST_F(ConquestTurnsTest, AnEmptyMoveIsLoggedAndChangesNothing) {
  ConquestCampaign* board = LineBoard();
  board->MoveSoldiers({}, middle);
  EXPECT_EQ(middle->owner, -1);
}

TEST_F(ConquestTurnsTest, AnAiMoveTapsTheSoldiersOfASourceThatIsItsDestination) {
  ConquestCampaign* board = LineBoard();
  board->InstantiateSoldierMiniature(red, 1, false);
  ConquestMove move(red);
  // Source and destination are the same territory, so nobody travels and the one soldier asked for
  // is simply tapped.
  move.AddSource(red, 1);
  board->CarryOutAiMove(move);
  EXPECT_TRUE(red->soldiers[0]->isTapped);
  EXPECT_FALSE(red->soldiers[1]->isTapped);
  ConquestMove out(middle);
  // Asks for three although only one soldier is free. The move takes what it can, and the tapped
  // one stays behind.
  out.AddSource(red, 3);
  board->CarryOutAiMove(out);
  EXPECT_EQ(middle->owner, 1);
  EXPECT_EQ(middle->soldiers.size(), 1u) << "only the untapped one moves";
  EXPECT_EQ(red->soldiers.size(), 1u);
}

TEST_F(ConquestTurnsTest, APlayedBattleGetsTheConquestMatchSettings) {
  ConquestCampaign* board = LineBoard();
  board->turnPhases = {{"DAY", false}, {"NIGHT", true}};
  board->attackerBattalionCount = 3;
  board->defenderBattalionCount = 1;
  GameModeParameters p;
  board->SetGameParameters(p);
  EXPECT_EQ(p.actorCount, 60);
  EXPECT_EQ(p.respawnTime, 10);
  EXPECT_FLOAT_EQ(p.balance, 0.5f);
  EXPECT_EQ(p.gameLength, 1);
  EXPECT_TRUE(p.useConquestRules);
  EXPECT_FALSE(p.playerHasAllWeapons);
  EXPECT_FALSE(p.configFlags);
  EXPECT_FALSE(p.bloodExplosions);
  EXPECT_EQ(p.playerTeam, 0);
  EXPECT_FALSE(p.reverseMode) << "team 0 attacks";
  EXPECT_FALSE(p.nightMode);
  // The counts are stored by team, not by role: the attackers' 3 go to slot 0 in the player's turn
  // and to slot 1 in the AI's turn below.
  EXPECT_EQ(p.conquestBattalions[0], 3);
  EXPECT_EQ(p.conquestBattalions[1], 1);

  // Turn 1 of two phases is the night, and with the player's turn off team 1 becomes the attacker.
  CampaignBase::cachedState->turnNumber = 1;
  CampaignBase::cachedState->isPlayerTurn = false;
  GameModeParameters q;
  board->SetGameParameters(q);
  EXPECT_TRUE(q.reverseMode) << "team 1 attacks";
  EXPECT_TRUE(q.nightMode);
  EXPECT_EQ(q.conquestBattalions[1], 3);
  EXPECT_EQ(q.conquestBattalions[0], 1);
}

// The battle as written for the board: the same draws from the shared stream.
BattleResult ReferenceBattle(int t, int a, int d, int aiTeam) {
  // Health of one battalion: 16 for an attacker, 20 for a defender, and 3 more on the AI's side.
  // If the player attacks it is 16 against 23, if the AI attacks 19 against 20.
  const int ha = 16 + (t == aiTeam ? 3 : 0), hd = 20 + (t == aiTeam ? 0 : 3);
  int ca = ha, cd = hd;
  while (a > 0 && d > 0) {
    // Exactly one draw a round. An extra or missing draw would shift the stream and break the
    // comparison with AutoBattle.
    if (Random::Range(0, 1000) > 499) {
      // A hit takes off as much health as the other side has battalions left. Three attackers need
      // 8 hits on a defender of 23, since 7 leave 2; the surplus of the last hit is lost, as the
      // next battalion starts at full health.
      cd -= a;
      if (cd < 1) {
        --d;
        cd = hd;
      }
    } else {
      ca -= d;
      if (ca < 1) {
        --a;
        ca = ha;
      }
    }
  }
  BattleResult r;
  // With no defenders the loop never runs and the attackers win without a draw from the stream.
  r.winningTeam = d < 1 ? t : 1 - t;
  r.remainingBattalions[static_cast<size_t>(t)] = a;
  r.remainingBattalions[static_cast<size_t>(1 - t)] = d;
  return r;
}

TEST_F(ConquestTurnsTest, TheAutomaticBattleFollowsTheSeededStream) {
  ConquestCampaign* board = LineBoard();
  // Two more for red and one more for blue make three on both sides, matching the 3 and 3 passed
  // to ReferenceBattle.
  for (int i = 0; i < 2; ++i) board->InstantiateSoldierMiniature(red, 1, false);
  board->InstantiateSoldierMiniature(blue, 0, false);
  for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
    for (bool aiAttacks : {false, true}) {
      CampaignBase::cachedState->isPlayerTurn = !aiAttacks;
      // The same board serves all eight rounds, so the previous attackers have to go first.
      board->attackingSoldiers.clear();
      for (SoldierMiniature* s : All(aiAttacks ? red : blue)) board->attackingSoldiers.emplace_back(s);
      board->attackDestination = aiAttacks ? blue : red;
      const int t = aiAttacks ? 1 : 0;
      Random::InitState(seed);
      const BattleResult got = board->AutoBattle();
      // Seeds again, so that the reference reads the same draws the board has just used.
      Random::InitState(seed);
      const BattleResult want = ReferenceBattle(t, 3, 3, 1);
      EXPECT_EQ(got.winningTeam, want.winningTeam) << seed;
      EXPECT_EQ(got.remainingBattalions, want.remainingBattalions) << seed;
      EXPECT_TRUE(got.gameModeSupportsBattalions);
      EXPECT_EQ(got.remainingBattalions[static_cast<size_t>(1 - got.winningTeam)], 0);
    }
  }
}

TEST_F(ConquestTurnsTest, AnAutomaticBattleWithNoDefendersIsWonWithEveryAttacker) {
  ConquestCampaign* board = LineBoard();
  for (SoldierMiniature* s : All(blue)) board->attackingSoldiers.emplace_back(s);
  board->attackDestination = middle;
  const BattleResult r = board->AutoBattle();
  EXPECT_EQ(r.winningTeam, 0);
  EXPECT_EQ(r.remainingBattalions[0], 2);
  EXPECT_EQ(r.remainingBattalions[1], 0);
  // Now the other way round: nobody attacks red's single battalion, so the defender wins.
  board->attackingSoldiers.clear();
  board->attackDestination = red;
  EXPECT_EQ(board->AutoBattle().winningTeam, 1) << "no attackers: the defenders hold";
}

TEST_F(ConquestTurnsTest, ABattleResultWithBattalionsKillsTheLossesAndAWinTakesTheTerritory) {
  ConquestCampaign* board = LineBoard();
  // Blue now has three attackers. The result leaves two, so one dies and two move in.
  board->InstantiateSoldierMiniature(blue, 0, false);
  for (SoldierMiniature* s : All(blue)) board->attackingSoldiers.emplace_back(s);
  board->attackDestination = red;
  BattleResult r;
  r.winningTeam = 0;
  r.gameModeSupportsBattalions = true;
  r.remainingBattalions = {2, 0};
  board->ResolveBattleResult(r);
  // 200 frames, about 4 s, give the losses and the capture time to play out.
  Step(200);
  EXPECT_EQ(red->owner, 0);
  ASSERT_EQ(red->soldiers.size(), 2u);
  EXPECT_TRUE(red->soldiers[0]->isTapped && red->soldiers[1]->isTapped);
  EXPECT_TRUE(blue->soldiers.empty());
  // Blue's own 20 plus the 10 of red's captured headquarters.
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->resourceGain[0], 30);
}

TEST_F(ConquestTurnsTest, ABattleResultWithoutBattalionsIsFilledFromTheWinner) {
  const struct {
    int winner;
    int redOwner;
    size_t blueLeft, redLeft;
  } cases[] = {{0, 0, 0, 2}, {1, 1, 0, 1}, {BattleResult::DRAW, 1, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.winner);
    // The framework sets up once per test, so each case tears down and sets up by hand. The calls
    // stay paired, because the framework's own teardown ends the last case.
    TearDown();
    SetUp();
    ConquestCampaign* board = LineBoard();
    for (SoldierMiniature* s : All(blue)) board->attackingSoldiers.emplace_back(s);
    board->attackDestination = red;
    BattleResult r;
    r.winningTeam = c.winner;
    board->ResolveBattleResult(r);
    Step(200);
    EXPECT_EQ(red->owner, c.redOwner);
    EXPECT_EQ(blue->soldiers.size(), c.blueLeft);
    EXPECT_EQ(red->soldiers.size(), c.redLeft);
  }
}

// Tests here call SaveBattle first, then store the match's result if there is one, and LineBoard
// last, since building the board reads both and settles the battle.
class RestoreTest : public ConquestTurnsTest {
 protected:
  // The state saved as a battle of blue's two battalions on red's headquarters was handed to a match.
  void SaveBattle() {
    CampaignState& state = LiveState();
    state.turnNumber = 2;
    state.isPlayerTurn = true;
    state.isInBattle = true;
    state.battleDestinationLevelClickable = "Red HQ";
    // A source is named once per attacking battalion, so two entries mean two attackers from the
    // same territory.
    state.conquestBattleSourceLevelClickables = {"Blue HQ", "Blue HQ"};
    state.levels.clear();
    // The names have to equal those LineBoard gives its territories, otherwise the records would
    // find no match.
    for (auto [name, owner, n] : {std::tuple{"Blue HQ", 0, 2}, std::tuple{"Middle", -1, 0}, std::tuple{"Red HQ", 1, 1}}) {
      CampaignState::LevelState rec;
      rec.objectName = name;
      rec.owner = owner;
      rec.battalions = n;
      state.levels.push_back(rec);
    }
    // Another income would raise this to 75, so the check for 55 catches it.
    state.resources[0].availableResources[0] = 55;
  }
  void TearDown() override {
    ConquestTurnsTest::TearDown();
  }
};

TEST_F(RestoreTest, TheMatchsResultComesBackToTheBoard) {
  SaveBattle();
  BattleResult::SetWinner(0);
  // One battalion left for team 0 and none for team 1: of blue's two attackers one falls and the
  // other takes the headquarters.
  BattleResult::AppendBattalionResult(1, 0);
  LineBoard();
  Step(200);
  EXPECT_EQ(red->owner, 0) << "the attackers took it";
  EXPECT_EQ(red->soldiers.size(), 1u);
  EXPECT_TRUE(blue->soldiers.empty());
  EXPECT_FALSE(BattleResult::HasResult()) << "read and cleared";
  EXPECT_FALSE(CampaignBase::cachedState->isInBattle);
  EXPECT_EQ(Gold(0), 55) << "the resumed turn pays nothing";
  // Entry 2 is red's headquarters. The save on disk already shows the new owner, so loading it
  // would not bring the battle back.
  EXPECT_TRUE(CampaignState::DeserializeAutoSave()->levels[2].owner == 0) << "saved settled";
}

TEST_F(RestoreTest, AMatchLeftWithoutAResultIsTheAisWin) {
  SaveBattle();
  // No result was stored before this, so the board finds a battle under way with no outcome and
  // settles it for the AI.
  LineBoard();
  Step(200);
  EXPECT_EQ(red->owner, 1);
  EXPECT_EQ(red->soldiers.size(), 1u);
  EXPECT_TRUE(blue->soldiers.empty()) << "the attackers fell";
  EXPECT_FALSE(BattleResult::HasResult());
}

TEST_F(ConquestTurnsTest, EscapeSavesAndReturnsToTheMenuUnlessAMoveIsChosen) {
  ConquestCampaign* board = LineBoard();
  board->SelectLevel(blue);
  // With a destination chosen, Escape has a move to cancel before it can mean leaving.
  board->SetDestinationLevel(middle);
  InputSimulator::PressKey(KeyCode::Escape);
  Step();
  // The release gets its own frame so that the next press counts as a new one.
  InputSimulator::ReleaseKey(KeyCode::Escape);
  Step();
  EXPECT_EQ(board->destinationLevel.get(), nullptr) << "the first Escape cancels the move";
  EXPECT_FALSE(CampaignState::AutoSaveFileExists());
  InputSimulator::PressKey(KeyCode::Escape);
  Step();
  InputSimulator::ReleaseKey(KeyCode::Escape);
  // The save already exists after the single frame that saw the second press.
  EXPECT_TRUE(CampaignState::AutoSaveFileExists());
  EXPECT_FALSE(CampaignState::DeserializeAutoSave()->isInBattle);
}

}  // namespace
}  // namespace fp
