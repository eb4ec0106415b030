// Whole conquest campaigns in the command room, headless: both sides played by the campaign AI
// with every battle settled by the battle panel's auto-resolve until one side has driven the other
// off the board (no territory and no battalion left: neutral ground with nothing left to fight
// for scores nothing, so the winner need not take it), and
// one battle handed to a real match on its territory's map whose result comes back to the board.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/scene_catalogue.h"
#include "campaign/ai/conquest_ai.h"
#include "campaign/campaign_base.h"
#include "campaign/campaign_state.h"
#include "campaign/conquest_campaign.h"
#include "campaign/soldier_miniature.h"
#include "campaign/ui/start_battle_ui.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "modes/battle_result.h"
#include "modes/game_mode_base.h"
#include "support/engine_fixture.h"
#include "support/frame_thread_paths.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 20.0f;

class ConquestCampaignPlayTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  static bool InScene(const std::string& name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
  }
  static int Owned(const ConquestCampaign* board, int team) {
    int n = 0;
    for (const Ref<LevelClickable>& l : board->levels) n += l->owner == team;
    return n;
  }
  static bool Beaten(const ConquestCampaign* board, int team) {
    if (Owned(board, team) > 0) return false;
    for (const Ref<LevelClickable>& l : board->levels)
      for (const Ref<SoldierMiniature>& s : l->soldiers)
        if (s && s->team == team) return false;
    return true;
  }
  // The boot scene makes the game manager; then the command room.
  ConquestCampaign* OpenBoard() {
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, STEP);
    EXPECT_TRUE(SceneManager::LoadScene("CommandRoom"));
    Engine::RunFrames(2, STEP);
    return ConquestCampaign::instance();
  }
  static LevelClickable* Level(const ConquestCampaign* board, const std::string& name) {
    for (const Ref<LevelClickable>& l : board->levels)
      if (l->gameObject()->name() == name) return l.get();
    return nullptr;
  }
  test::FrameThreadPaths framePaths;
};

TEST_F(ConquestCampaignPlayTest, TwoCampaignAisPlayTheBuiltInBoardToAWinner) {
  Random::InitState(20270102);
  ASSERT_TRUE(SceneManager::LoadScene("CommandRoom"));
  Engine::RunFrames(2, STEP);
  ConquestCampaign* board = ConquestCampaign::instance();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->levels.size(), 6u);
  ASSERT_NE(StartBattleUi::instance.get(), nullptr);
  ASSERT_NE(board->phaseText.get(), nullptr);
  EXPECT_EQ(board->phaseText->text(), "DAY 1 - MORNING");
  EXPECT_TRUE(board->IsPlayerTurn());

  // The player's side is played by a second campaign AI; the board's own plays the other side.
  ConquestAi blue(board, board->playerTeam);
  int battles = 0, turns = 0, lastTurn = -1;
  bool resolving = false;
  // Steps of either AI while a battle panel is open, and the time from a panel's close to the
  // next step.
  int stepsWhilePanelOpen = 0, openFrames = 0;
  double closedAt = -1, firstStepAfterClose = -1;
  const int sink = Log::AddSink([&](const LogEntry& e) {
    const std::string& m = e.message;
    if (m.rfind("Available actions", 0) != 0 && m.rfind("Playing move sequence", 0) != 0) return;
    if (StartBattleUi::IsOpen()) ++stepsWhilePanelOpen;
    else if (closedAt >= 0 && firstStepAfterClose < 0) firstStepAfterClose = Time::unscaledTimeAsDouble() - closedAt;
  });
  const int limit = 20 * 60 * 30;  // 30 simulated minutes at most
  int frame = 0;
  for (; frame < limit; ++frame) {
    if (Beaten(board, 0) || Beaten(board, 1)) break;
    if (board->IsPlayerTurn() && !blue.IsTurnRunning() && !StartBattleUi::IsOpen()) {
      ++turns;
      blue.NewTurn();
    }
    if (StartBattleUi::IsOpen()) {
      // The panel stays open three seconds before its auto-resolve is pressed.
      if (!resolving && ++openFrames > 60) {
        ++battles;
        resolving = true;
        openFrames = 0;
        StartBattleUi::instance->AutoBattle();
      }
    } else {
      if (resolving && closedAt < 0) closedAt = Time::unscaledTimeAsDouble();
      resolving = false;
    }
    if (CampaignBase::cachedState->turnNumber != lastTurn) lastTurn = CampaignBase::cachedState->turnNumber;
    Engine::RunFrames(1, STEP);
  }
  const int winner = Beaten(board, 1) ? 0 : Beaten(board, 0) ? 1 : -1;
  std::printf("Campaign: team %d won at turn %d after %d player turns, %d battles, %.0f simulated s; first step %.2f s after a panel closed\n", winner,
              CampaignBase::cachedState->turnNumber, turns, battles, frame * STEP, firstStepAfterClose);
  for (const Ref<LevelClickable>& l : board->levels)
    std::printf("  %s: owner %d, %zu battalions\n", l->displayName.c_str(), l->owner, l->soldiers.size());
  Log::RemoveSink(sink);
  EXPECT_EQ(stepsWhilePanelOpen, 0) << "the AI waits while the battle panel is open";
  EXPECT_GE(firstStepAfterClose, 0.95) << "the next step a second after the panel closed";
  ASSERT_NE(winner, -1) << "no side held every territory after " << frame * STEP << " s (turn " << lastTurn << ")";
  EXPECT_GT(battles, 0);
  EXPECT_GT(Owned(board, winner), 1);
  EXPECT_GT(board->GetBattalionCountOfTeam(winner), 0);
}

TEST_F(ConquestCampaignPlayTest, ABattlePlayedAsAMatchChangesTheBoard) {
  ConquestCampaign* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  LevelClickable* hq = Level(board, "Level Eagle HQ");
  LevelClickable* harbour = Level(board, "Level Harbour");
  ASSERT_TRUE(hq && harbour);
  harbour->SetOwner(1);
  board->InstantiateSoldierMiniature(harbour, 1, false);
  std::vector<SoldierMiniature*> attackers;
  for (const Ref<SoldierMiniature>& s : hq->soldiers) attackers.push_back(s.get());
  ASSERT_EQ(attackers.size(), 2u);
  board->MoveSoldiers(attackers, harbour);
  ASSERT_TRUE(StartBattleUi::IsOpen());
  StartBattleUi::instance->StartBattle();  // the panel's play button
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->session.gameModeParameters.actorCount, 60);
  EXPECT_EQ(gm->session.gameModeParameters.respawnTime, 10);
  EXPECT_FALSE(gm->session.gameModeParameters.reverseMode);
  EXPECT_EQ(gm->session.gameModeParameters.conquestBattalions[0], 2);
  EXPECT_EQ(gm->session.gameModeParameters.conquestBattalions[1], 1);
  EXPECT_TRUE(CampaignState::DeserializeAutoSave()->isInBattle);

  for (int i = 0; i < 20 * 60 && !(InScene("coastal") && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("coastal")) << "the harbour's map";
  ASSERT_TRUE(GameModeBase::instance);
  // Ten seconds of the battle, then the player gives up through the pause menu's surrender: the
  // match ends by its own rule, the defenders keep their battalion and the attackers lose theirs.
  Engine::RunFrames(20 * 10, STEP);
  GameModeBase::instance->OnSurrender();
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  for (int i = 0; i < 20 * 60 && !InScene("CommandRoom"); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("CommandRoom")) << "the match's end brings the board back";
  Engine::RunFrames(20 * 3, STEP);
  board = ConquestCampaign::instance();
  ASSERT_NE(board, nullptr);
  hq = Level(board, "Level Eagle HQ");
  harbour = Level(board, "Level Harbour");
  EXPECT_EQ(harbour->owner, 1);
  EXPECT_EQ(harbour->soldiers.size(), 1u);
  EXPECT_TRUE(hq->soldiers.empty()) << "the attackers fell";
  EXPECT_FALSE(BattleResult::HasResult());
  EXPECT_TRUE(board->IsPlayerTurn()) << "the same turn goes on";
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, 0);
  EXPECT_FALSE(CampaignState::DeserializeAutoSave()->isInBattle);
}

}  // namespace
}  // namespace fp
