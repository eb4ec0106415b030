// The campaign from the main menu as a player clicks it, drawn offscreen: the menu's campaign
// page, a new campaign in the command room built from the campaign's documents, and a territory's
// battle handed to the game manager and played as a match on the territory's map.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_catalogue.h"
#include "campaign/campaign_base.h"
#include "campaign/campaign_state.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "frontend/menus/campaign_menu.h"
#include "frontend/menus/main_menu.h"
#include "modes/game_mode_base.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int W = 1280, H = 720;

class CampaignMenuPlayTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CampaignBase::cachedState.reset();
    if (!GraphicsDevice::OpenOffscreen(W, H)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Screen::SetResolution(W, H, false);
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  void TearDown() override {
    CampaignBase::cachedState.reset();
    InputSimulator::Clear();
    GraphicsDevice::Close();
    Screen::Reset();
    Canvas::SetScreenSize({1920, 1080});
    EngineTest::TearDown();
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  static Vector2 Centre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
  void Click(Component* widget) {
    ASSERT_NE(widget, nullptr);
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    es->queue().Click(Centre(widget));
    Frames(2);
  }
  static Button* ButtonNamed(GameObject* root, const std::string& name) {
    for (Button* b : root->GetComponentsInChildren<Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }
  MainMenu* ReachMenu() {
    SceneManager::LoadScene(0);
    MainMenu* menu = nullptr;
    for (int i = 0; i < 120 && !(menu && MainMenu::ContentLoaded()); ++i) {
      Frames(1);
      menu = MainMenu::instance.get();
    }
    return menu;
  }
  // Title -> menu -> campaign page.
  CampaignMenu* OpenCampaignPage(MainMenu* menu) {
    Click(ButtonNamed(menu->splash.get(), "Start Anywhere"));
    Click(ButtonNamed(menu->mainMenu.get(), "Campaign"));
    EXPECT_EQ(menu->currentPage, MainMenu::PAGE_CAMPAIGN);
    return CampaignMenu::instance.get();
  }
  void FramesUntilScene(const std::string& name, int limit = 600) {
    for (int i = 0; i < limit && SceneManager::GetActiveScene()->name() != name; ++i) Frames(1);
  }
};

TEST_F(CampaignMenuPlayTest, ANewCampaignOpensTheBoardAndATerritoryBattleIsPlayedAsAMatch) {
  MainMenu* menu = ReachMenu();
  ASSERT_NE(menu, nullptr);
  CampaignMenu* page = OpenCampaignPage(menu);
  ASSERT_NE(page, nullptr) << "the campaign page has its menu";
  EXPECT_FALSE(page->continueButton->interactable()) << "no save yet: continue is greyed";

  Click(ButtonNamed(menu->campaign.get(), "New"));
  FramesUntilScene("CommandRoom");
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "CommandRoom");
  Frames(2);
  CampaignBase* board = CampaignBase::instance.get();
  ASSERT_NE(board, nullptr) << "the board is built from the campaign's documents";
  ASSERT_EQ(board->levels.size(), 6u);
  ASSERT_NE(CampaignBase::cachedState, nullptr);
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->availableResources[0], 100);
  EXPECT_TRUE(GameManager::IsPlayingCampaign());
  EXPECT_FALSE(GameManager::IsIngame()) << "the command room starts no match";
  EXPECT_EQ(GameModeBase::instance.get(), nullptr);

  LevelClickable* harbour = nullptr;
  for (const Ref<LevelClickable>& l : board->levels)
    if (l->gameObject()->name() == "Level Harbour") harbour = l.get();
  ASSERT_NE(harbour, nullptr);
  board->StartLevelClickable(harbour);
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->session.lastMapEntry.sceneName, "coastal");
  EXPECT_TRUE(CampaignState::DeserializeAutoSave()->isInBattle);
  EXPECT_FALSE(gm->session.teamInfo.team[0].availableWeapons.empty()) << "the blue side's equipment by its technologies";
  const auto blueWeapons = gm->session.teamInfo.team[0].availableWeapons;
  const auto redWeapons = gm->session.teamInfo.team[1].availableWeapons;
  EXPECT_NE(blueWeapons, redWeapons) << "each side has its own rifles";

  FramesUntilScene("coastal", 900);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "coastal") << "the territory's map is loaded";
  for (int i = 0; i < 300 && !GameModeBase::instance; ++i) Frames(1);
  ASSERT_TRUE(GameModeBase::instance) << "the match began";
  EXPECT_EQ(GameModeBase::instance->gameModeType, GameModeType::Domination);
  EXPECT_TRUE(GameManager::IsPlayingCampaign());
  EXPECT_EQ(gm->session.teamInfo.team[0].availableWeapons, blueWeapons) << "the match keeps the campaign's equipment";
  EXPECT_EQ(gm->session.teamInfo.team[1].availableWeapons, redWeapons);
}

TEST_F(CampaignMenuPlayTest, ASavedCampaignContinuesAndNewAsksFirst) {
  CampaignState saved;
  saved.turnNumber = 3;
  ASSERT_TRUE(saved.SerializeAutoSave());
  MainMenu* menu = ReachMenu();
  ASSERT_NE(menu, nullptr);
  CampaignMenu* page = OpenCampaignPage(menu);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->continueButton->interactable());
  Click(ButtonNamed(menu->campaign.get(), "New"));
  EXPECT_TRUE(page->confirmNewPanel->activeSelf()) << "a campaign exists: the page asks first";
  Click(ButtonNamed(menu->campaign.get(), "No"));
  EXPECT_FALSE(page->confirmNewPanel->activeSelf());
  ASSERT_NE(CampaignBase::cachedState, nullptr);
  Click(ButtonNamed(menu->campaign.get(), "Continue"));
  FramesUntilScene("CommandRoom");
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "CommandRoom");
  Frames(2);
  ASSERT_NE(CampaignBase::cachedState, nullptr);
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, 3) << "the saved campaign goes on";
}

}  // namespace
}  // namespace fp
