// The point match and the victory screen: kills scored by the flags a side holds, the lead that
// wins, a side left without spawn points losing, the score bars; the screen's one end per match,
// its texts, whether play goes on (never in a campaign), the fades and the stored result.
#include <gtest/gtest.h>

#include <array>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modes/battle_result.h"
#include "modes/capture_point.h"
#include "modes/point_match.h"
#include "modes/victory_ui.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"

namespace fp::test {
namespace {

class PointMatchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Boot and menu: the end of a match without play going on returns to scene 1.
    SceneManager::SetBuildList({{"Boot", nullptr}, {"Menu", nullptr}});
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    Step(1);
    BattleResult::PopResult();
    victory = MakeVictoryScreen();
  }
  template <class T>
  static T* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(parent->transform(), false);
    if constexpr (std::is_same_v<T, GameObject>) return go;
    else return go->AddComponent<T>();
  }
  // The victory screen as the in-game UI carries it (its parts made before the screen wakes).
  VictoryUi* MakeVictoryScreen() {
    GameObject* root = GameObject::CreateWith<RectTransform>("Victory Screen");
    root->SetActive(false);
    root->AddComponent<Canvas>();
    GameObject* container = Child<GameObject>(root, "Container");
    auto* ui = root->AddComponent<VictoryUi>();
    ui->victoryContainer = container;
    ui->victoryBackground = Child<Image>(container, "Background");
    ui->victoryLine = Child<Image>(container, "Line");
    ui->victoryText = Child<Text>(container, "Victory Text");
    ui->newVictoryText = Child<Text>(container, "New Victory Text");
    ui->VectoryImage = Child<GameObject>(container, "Victory Image");
    ui->DefeatImage = Child<GameObject>(container, "Defeat Image");
    ui->levelText = Child<Text>(container, "Level");
    ui->nextLevelText = Child<Text>(container, "Next Level");
    root->SetActive(true);
    return ui;
  }
  // A point match with its HUD parts.
  PointMatch* MakeMode() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Point Match");
    go->SetActive(false);
    auto* pm = go->AddComponent<PointMatch>();
    GameObject* hud = Child<GameObject>(go, "HUD");
    hud->AddComponent<Canvas>();
    pm->blueScoreText = Child<Text>(hud, "Blue Score");
    pm->redScoreText = Child<Text>(hud, "Red Score");
    pm->blueFlagsText = Child<Text>(hud, "Blue Flags");
    pm->redFlagsText = Child<Text>(hud, "Red Flags");
    pm->blueBar = Child<Image>(hud, "Blue Bar");
    pm->blueBar->SetColor(Color(0, 0, 1, 1));
    pm->redBar = Child<Image>(hud, "Red Bar");
    pm->redBar->SetColor(Color(1, 0, 0, 1));
    pm->intercept = Child<Image>(hud, "Intercept");
    go->SetActive(true);
    return pm;
  }
  CapturePoint* Flag(int owner, bool ghost = false) {
    auto* cp = GameObject::Create("Flag")->AddComponent<CapturePoint>();
    cp->owner = owner;
    cp->isGhostSpawn = ghost;
    return cp;
  }
  // Flags: two blue, one red and a ghost blue one; the registry and the mode, the owners laid out.
  PointMatch* Start() {
    blue1 = Flag(0);
    blue2 = Flag(0);
    red1 = Flag(1);
    Flag(0, true);
    registry = MakeRegistry();
    mode = MakeMode();
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints) sp->SetOwner(sp->owner, true);
    return mode;
  }
  void Kill(int team) { mode->ActorDied(LightSoldier(team, Vector3(), true, false), Vector3(), false); }
  static std::array<float, 2> Span(const Image* bar) {
    return {bar->rectTransform()->anchorMin().x, bar->rectTransform()->anchorMax().x};
  }
  GameManager* gm = nullptr;
  VictoryUi* victory = nullptr;
  ActorManager* registry = nullptr;
  PointMatch* mode = nullptr;
  CapturePoint *blue1 = nullptr, *blue2 = nullptr, *red1 = nullptr;
};

TEST_F(PointMatchTest, KillsScoreTheFlagsTheOtherSideHolds) {
  Start();
  EXPECT_EQ(mode->scoreLead, 2000);
  EXPECT_EQ(mode->blueFlags, 2) << "the ghost point does not count";
  EXPECT_EQ(mode->redFlags, 1);
  Kill(1);
  EXPECT_EQ(mode->blueScore, 2);
  EXPECT_EQ(mode->blueScoreText->text(), "2");
  EXPECT_FALSE(mode->blueFlash.TrueDone()) << "the blue bar flashes";
  Kill(0);
  Kill(0);
  EXPECT_EQ(mode->redScore, 2);
  mode->ActorDied(LightSoldier(1, Vector3(), true, false), Vector3(), true);
  EXPECT_EQ(mode->blueScore, 2) << "a silent death scores nothing";
  // Holding no flag, kills score nothing.
  mode->redFlags = 0;
  Kill(0);
  EXPECT_EQ(mode->redScore, 2);
  EXPECT_FALSE(VictoryUi::GameHasEnded());
}

TEST_F(PointMatchTest, ALeadOf2000Wins) {
  struct Case {
    int blue, red, killsOfRed;
    bool ends;
  };
  // Each kill of a red soldier is worth 2 to blue (two flags).
  for (const Case& c : {Case{1998, 0, 1, true}, Case{1997, 0, 1, false}, Case{2998, 1000, 1, true}, Case{10, 2009, 0, false}}) {
    SCOPED_TRACE(c.blue);
    SetUp();
    Start();
    mode->blueScore = c.blue;
    mode->redScore = c.red;
    for (int i = 0; i < c.killsOfRed; ++i) Kill(1);
    EXPECT_EQ(VictoryUi::GameHasEnded(), c.ends);
    EXPECT_EQ(BattleResult::HasResult(), c.ends);
    if (c.ends) {
      EXPECT_EQ(BattleResult::latest->winningTeam, 0);
    }
  }
  // Red's lead the same way, then nothing more once the match is over.
  SetUp();
  Start();
  mode->redScore = 1999;
  Kill(0);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  BattleResult::PopResult();
  mode->blueScore = 5000;
  Kill(1);
  EXPECT_FALSE(BattleResult::HasResult()) << "the match is over";
}

TEST_F(PointMatchTest, ASideLeftWithoutSpawnPointsLosesAndTheResultIsStored) {
  Start();
  blue1->SetOwner(1, true);
  blue2->SetOwner(1, true);
  EXPECT_FALSE(VictoryUi::GameHasEnded()) << "the layout at the start ends nothing";
  // The ghost point is blue's, so blue still has a spawn point; it goes too.
  for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
    if (sp->isGhostSpawn) sp->SetOwner(-1, false);
  ASSERT_TRUE(VictoryUi::GameHasEnded());
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  EXPECT_EQ(GameManager::lastMatchWinner, 1);
}

TEST_F(PointMatchTest, BarsGrowFromBothEndsThenMeetAtTheLead) {
  Start();
  mode->blueScore = 500;
  mode->redScore = 300;
  mode->Draw();
  EXPECT_EQ(Span(mode->blueBar.get()), (std::array<float, 2>{0.0f, 0.25f}));
  EXPECT_EQ(Span(mode->redBar.get()), (std::array<float, 2>{0.85f, 1.0f}));
  EXPECT_FALSE(mode->intercept->gameObject()->activeSelf());
  mode->blueScore = 1500;
  mode->redScore = 1000;
  mode->Draw();
  EXPECT_EQ(Span(mode->blueBar.get()), (std::array<float, 2>{0.0f, 0.625f}));
  EXPECT_EQ(Span(mode->redBar.get()), (std::array<float, 2>{0.625f, 1.0f}));
  EXPECT_TRUE(mode->intercept->gameObject()->activeSelf());
  EXPECT_EQ(Span(mode->intercept.get()), (std::array<float, 2>{0.625f, 0.625f}));
  // A flash starts white and fades back to the bar's own colour.
  mode->blueFlash.Start();
  mode->Draw();
  EXPECT_EQ(mode->blueBar->color(), Color::white());
  Step(30);
  EXPECT_EQ(mode->blueBar->color(), Color(0, 0, 1, 1));
}

TEST_F(PointMatchTest, SurrenderStoresTheOtherSidesWin) {
  Start();
  gm->session.gameModeParameters.playerTeam = 1;
  mode->OnSurrender();
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 0);
}

TEST_F(PointMatchTest, TheVictoryScreenEndsTheMatchOnceAndShowsTheResult) {
  Start();
  VictoryUi::EndGame(1, true);
  ASSERT_TRUE(VictoryUi::GameHasEnded());
  EXPECT_TRUE(victory->victoryContainer->activeSelf());
  EXPECT_EQ(victory->victoryText->text(), "失败") << "the player's team lost";
  EXPECT_EQ(victory->newVictoryText->text(), "恭喜红队获胜！");
  EXPECT_EQ(victory->newVictoryText->color(), Color(1, 0, 0, 1));
  EXPECT_FALSE(victory->VectoryImage->activeSelf());
  EXPECT_TRUE(victory->DefeatImage->activeSelf());
  EXPECT_EQ(victory->levelText->text(), "等级1");
  EXPECT_EQ(victory->nextLevelText->text(), "等级2");
  EXPECT_FALSE(victory->playContinues) << "neither never-ending battles nor a spectator";
  EXPECT_TRUE(GameManager::gameOver);
  EXPECT_EQ(GameManager::lastMatchWinner, 1);
  // A second end changes nothing.
  VictoryUi::EndGame(0, true);
  EXPECT_EQ(victory->winner, 1);
  EXPECT_EQ(victory->victoryText->text(), "失败");
  EXPECT_EQ(GameManager::lastMatchWinner, 1);
  // Without play going on the match returns to the menu.
  Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), GameManager::MENU_LEVEL_INDEX);
}

TEST_F(PointMatchTest, PlayGoesOnForASpectatorButNeverInACampaign) {
  struct Case {
    bool campaign, allow, wantContinue;
  };
  for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(c.campaign);
    SetUp();
    gm->session.gameModeParameters.playerTeam = GameManager::SPECTATOR_TEAM;
    gm->session.isPlayingCampaign = c.campaign;
    VictoryUi::EndGame(0, c.allow);
    EXPECT_EQ(victory->playContinues, c.wantContinue);
    EXPECT_EQ(GameManager::gameOver, !c.wantContinue);
    EXPECT_EQ(victory->victoryText->text(), "蓝方胜利") << "the spectator reads the winning side";
    EXPECT_FALSE(victory->VectoryImage->activeSelf()) << "the spectator has no side that won";
  }
  // Play going on: the graphics peek in, the background only to 0.2, the line to full width.
  SetUp();
  gm->session.gameModeParameters.playerTeam = GameManager::SPECTATOR_TEAM;
  VictoryUi::EndGame(1, true);
  ASSERT_TRUE(victory->playContinues);
  EXPECT_EQ(victory->victoryText->text(), "红方胜利");
  EXPECT_FLOAT_EQ(victory->victoryBackground->drawColor().a, 0.0f) << "transparent at once";
  Step(60);
  const float lineHalfWidth = victory->victoryLine->rectTransform()->anchorMax().x - 0.5f;
  EXPECT_GT(lineHalfWidth, 0.0f);
  EXPECT_LT(lineHalfWidth, 0.5f) << "the line grows over 4 s";
  Step(200);
  EXPECT_NEAR(victory->victoryBackground->drawColor().a, 0.2f, 1e-3f);
  EXPECT_NEAR(victory->victoryText->drawColor().a, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(victory->victoryLine->rectTransform()->anchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(victory->victoryLine->rectTransform()->anchorMax().x, 1.0f);
  EXPECT_TRUE(Ref<VictoryUi>(victory)) << "still in the match scene";
}

TEST_F(PointMatchTest, WinShowsTheScreenThenStoresTheResult) {
  Start();
  mode->Win(1);
  EXPECT_TRUE(VictoryUi::GameHasEnded());
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  EXPECT_FALSE(BattleResult::latest->gameModeSupportsBattalions);
}

}  // namespace
}  // namespace fp::test
