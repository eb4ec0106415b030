// The campaign from the main menu as a player clicks it, drawn offscreen: the menu's campaign
// page, a new campaign in the command room built from the campaign's documents, and a territory's
// battle handed to the game manager and played as a match on the territory's map.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_catalogue.h"
#include "engine/ui/input_ui_source.h"
#include "app/window_app.h"
#include "campaign/conquest_campaign.h"
#include "campaign/soldier_miniature.h"
#include "campaign/ui/command_room_camera.h"
#include "campaign/ui/command_room_main_camera.h"
#include "engine/ui/text.h"
#include "campaign/ui/start_battle_ui.h"
#include "engine/render/camera.h"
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
#include "frontend/ingame_menu_ui.h"
#include "frontend/menus/campaign_menu.h"
#include "frontend/menus/main_menu.h"
#include "modes/game_mode_base.h"
#include "modes/battle_result.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

// Plays the campaign through the real menu, board and match scenes, one short step of frames at a
// time. Menu pages are worked with the inherited Click on a button found by name, while the board
// is worked with a simulated pointer that passes through the engine's input to both the UI and the
// room's camera. That pointer needs UseWindowPointer first, and its aim at world points needs the
// command room's camera. Each scene change is awaited by polling with a frame limit, after which
// the tests check where they arrived.
class CampaignMenuPlayTest : public test::OffscreenWindowTest {
 protected:
  // The event system was given the address of uiInput, a member of this fixture, so it is detached
  // before the fixture goes. Tests that never call UseWindowPointer leave events empty and skip
  // this.
  void TearDown() override {
    if (EventSystem* es = events.get()) es->SetInputSource(nullptr);
    OffscreenWindowTest::TearDown();
  }
  static Button* ButtonNamed(GameObject* root, const std::string& name) {
    for (Button* b : root->GetComponentsInChildren<Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }
  // Waits for the menu object as well as its content, for up to 120 frames. The local pointer
  // starts null, so at least one frame runs after the load before an instance is accepted.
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
  // Runs no frame if the scene is already active, and returns silently when the limit is used up,
  // so callers assert the scene's name afterwards.
  void FramesUntilScene(const std::string& name, int limit = 600) {
    for (int i = 0; i < limit && SceneManager::GetActiveScene()->name() != name; ++i) Frames(1);
  }

  // The pointer through the window's input path: the engine's input, and the UI event system fed
  // from it, as in the command room a person points at the table and its buttons.
  void UseWindowPointer() {
    EventSystem* es = EventSystem::current();
    if (!es) es = GameObject::Create("Event System")->AddComponent<EventSystem>();
    es->SetInputSource(&uiInput);
    events = es;
  }
  // The frame after the move lets the UI and the camera's hover see the new position before a
  // button goes down.
  void PointAt(Vector2 p) {
    InputSimulator::SetMousePosition(p);
    Frames(1);
  }
  // The point is projected through the camera as it stands now, so a flight of the camera must be
  // over before this is used, or the pointer lands beside the target.
  void PointAt(const Vector3& world) {
    const Vector3 p = CommandRoomMainCamera::instance->camera->WorldToScreenPoint(world);
    PointAt(Vector2(p.x, p.y));
  }
  // Press and release fall in separate frames, so that the input sees the button held for one
  // frame and then let go.
  void PointerClick() {
    InputSimulator::PressMouseButton(0);
    Frames(1);
    InputSimulator::ReleaseMouseButton(0);
    Frames(1);
  }
  // A fatal assertion leaves only this helper: the calling test carries on after a null widget.
  void ClickAt(Component* widget) {
    ASSERT_NE(widget, nullptr);
    PointAt(Centre(widget));
    PointerClick();
  }
  static LevelClickable* Level(const std::string& name) {
    for (const Ref<LevelClickable>& l : CampaignBase::instance->levels)
      if (l->gameObject()->name() == name) return l.get();
    return nullptr;
  }
  // Lifts every untapped battalion of `from` and moves them to `to` with its "MOVE" button.
  void MoveAll(ConquestCampaign* board, LevelClickable* from, LevelClickable* to) {
    // The count is taken once, before the first click changes it. Two untapped battalions give n =
    // 2, then 1: two clicks on the same spot.
    PointAt(from->transform()->position());
    for (int n = from->UntappedSoldierCount(); n > 0; --n) PointerClick();
    PointAt(to->transform()->position());
    PointerClick();
    // Checked before the button is looked up, since the move button belongs to the chosen
    // destination and at() throws for a territory without an entry.
    ASSERT_EQ(board->destinationLevel.get(), to);
    ClickAt(board->moveButtons.at(to).get());
  }

  InputUiSource uiInput;
  Ref<EventSystem> events;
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
  // Stated relative to the income, so it follows the campaign's documents: a gain of 20 must give
  // a stock of 120.
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->availableResources[0], 100 + CampaignBase::ResourcesOf(0)->resourceGain[0])
      << "the starting stock and the first turn's income";
  EXPECT_TRUE(GameManager::IsPlayingCampaign());
  EXPECT_FALSE(GameManager::IsIngame()) << "the command room starts no match";
  EXPECT_EQ(GameModeBase::instance.get(), nullptr);

  LevelClickable* harbour = nullptr;
  for (const Ref<LevelClickable>& l : board->levels)
    if (l->gameObject()->name() == "Level Harbour") harbour = l.get();
  ASSERT_NE(harbour, nullptr);
  // The battle is started by a direct call, so this test needs neither the pointer nor a move on
  // the board.
  board->StartLevelClickable(harbour);
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->session.lastMapEntry.sceneName, "coastal");
  EXPECT_TRUE(CampaignState::DeserializeAutoSave()->isInBattle);
  EXPECT_FALSE(gm->session.teamInfo.team[0].availableWeapons.empty()) << "the blue side's equipment by its technologies";
  // These are copies, not references, so the comparison after the map has loaded can reveal a
  // change made by the match's start.
  const auto blueWeapons = gm->session.teamInfo.team[0].availableWeapons;
  const auto redWeapons = gm->session.teamInfo.team[1].availableWeapons;
  EXPECT_NE(blueWeapons, redWeapons) << "each side has its own rifles";

  FramesUntilScene("coastal", 900);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "coastal") << "the territory's map is loaded";
  // The map's scene can be active before its game mode exists, hence a second wait of up to 300
  // frames.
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
  // Saved before the menu is opened, so the campaign page finds it. Turn 3 also tells this
  // campaign from a new one, which starts at turn 0.
  ASSERT_TRUE(saved.SerializeAutoSave());
  MainMenu* menu = ReachMenu();
  ASSERT_NE(menu, nullptr);
  CampaignMenu* page = OpenCampaignPage(menu);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->continueButton->interactable());
  Click(ButtonNamed(menu->campaign.get(), "New"));
  EXPECT_TRUE(page->confirmNewPanel->activeSelf()) << "a campaign exists: the page asks first";
  // Declining must leave the saved campaign in place, as Continue loads it next.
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

// Menu -> campaign -> new -> the board: a move, the end-turn button, the AI's turn, an attack played
// as a match (given up after two simulated seconds through the pause menu's surrender button, which
// keeps the match short), and the board back with the lost battle on it.
TEST_F(CampaignMenuPlayTest, APlayerMovesEndsTheTurnPlaysABattleMatchAndSeesItsResultOnTheBoard) {
  MainMenu* menu = ReachMenu();
  ASSERT_NE(menu, nullptr);
  OpenCampaignPage(menu);
  Click(ButtonNamed(menu->campaign.get(), "New"));
  FramesUntilScene("CommandRoom");
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "CommandRoom");
  Frames(2);
  ConquestCampaign* board = ConquestCampaign::instance();
  ASSERT_NE(board, nullptr);
  UseWindowPointer();
  PointAt(Vector2(W / 2.0f, 40));
  PointAt(Vector3(0.5f, 0.0f, -0.4f));
  PointerClick();
  // Time for the camera to reach the table; the territories clicked below are projected through
  // its final view.
  Frames(40);
  ASSERT_EQ(CommandRoomMainCamera::instance->activeTarget->gameObject()->name(), "Table");
  EXPECT_EQ(board->phaseText->text(), "DAY 1 - MORNING");

  LevelClickable* hq = Level("Level Eagle HQ");
  LevelClickable* harbour = Level("Level Harbour");
  MoveAll(board, hq, harbour);
  ASSERT_EQ(harbour->owner, 0) << "a plain move captures the empty harbour";
  ASSERT_EQ(harbour->soldiers.size(), 2u);
  EXPECT_TRUE(harbour->soldiers[0]->isTapped) << "the harbour's move-again flag comes on only for its owner's turn";

  // The end-turn button hands over to the AI, which plays its steps a second apart.
  Frames(2);
  ASSERT_TRUE(board->endTurnButton->gameObject()->activeSelf());
  ClickAt(board->endTurnButton.get());
  EXPECT_FALSE(board->IsPlayerTurn());
  // At most 3600 frames, a simulated minute, which leaves room for about sixty AI steps.
  for (int i = 0; i < 60 * 60 && !board->IsPlayerTurn(); ++i) Frames(1);
  ASSERT_TRUE(board->IsPlayerTurn());
  EXPECT_EQ(board->phaseText->text(), "DAY 1 - AFTERNOON");

  // Attack the AI's nearest held ground from the harbour.
  LevelClickable* target = nullptr;
  // There is no break, so among several held neighbours the last one listed is attacked.
  for (LevelClickable* n : harbour->GetConnectedLevels())
    if (n->owner == 1 && n->HasAnySoldiers()) target = n;
  ASSERT_NE(target, nullptr) << "the AI came forward";
  // Count and name are copied now, because the match replaces the board's scene and the target
  // pointer cannot be used after it.
  const size_t defenders = target->soldiers.size();
  const std::string targetName = target->gameObject()->name();
  // Only untapped battalions are lifted, so this relies on the new turn having untapped the two
  // that moved in the morning. The 2 expected in conquestBattalions below confirms it.
  MoveAll(board, harbour, target);
  ASSERT_TRUE(StartBattleUi::IsOpen());
  Frames(2);
  ClickAt(StartBattleUi::instance->playButton.get());
  GameManager* gm = GameManager::instance.get();
  EXPECT_EQ(gm->session.gameModeParameters.actorCount, 60);
  EXPECT_EQ(gm->session.gameModeParameters.conquestBattalions[0], 2);
  const std::string map = target->sceneName;
  FramesUntilScene(map, 900);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), map);
  for (int i = 0; i < 300 && !GameModeBase::instance; ++i) Frames(1);
  ASSERT_TRUE(GameModeBase::instance);
  Frames(120);
  // The pause menu's surrender button.
  IngameMenuUi::Show();
  Frames(2);
  ASSERT_NE(IngameMenuUi::instance.get(), nullptr);
  ASSERT_TRUE(IngameMenuUi::instance->surrenderButton);
  ClickAt(IngameMenuUi::instance->surrenderButton->GetComponent<Button>());
  FramesUntilScene("CommandRoom", 60 * 10);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "CommandRoom");
  // Three simulated seconds for the returned board to apply the battle's result before it is read.
  Frames(3 * 60);
  // The command room was loaded afresh, so the board and the territory are looked up again, the
  // latter by its saved name.
  board = ConquestCampaign::instance();
  ASSERT_NE(board, nullptr);
  target = Level(targetName);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->owner, 1);
  EXPECT_EQ(target->soldiers.size(), defenders) << "the defenders held";
  // Both battalions had left the harbour for the attack, so losing them leaves it empty.
  EXPECT_TRUE(Level("Level Harbour")->soldiers.empty()) << "the attackers fell";
  EXPECT_TRUE(board->IsPlayerTurn());
  EXPECT_EQ(board->phaseText->text(), "DAY 1 - AFTERNOON") << "the same turn goes on";
}

}  // namespace
}  // namespace fp
