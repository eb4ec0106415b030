// The command room as a player uses it, headless: the pointer goes through the window's input path
// (the engine's input and the UI event system fed from it) and the main camera's ray casts; the
// player flies to the map table, lifts two battalions from the headquarters, drags them over to a
// neighbour, clicks it and commits the move with its "MOVE" button, then opens a tech chart on the
// wall board and buys a technology.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_catalogue.h"
#include "engine/ui/input_ui_source.h"
#include "app/window_app.h"
#include "campaign/campaign_base.h"
#include "campaign/conquest_campaign.h"
#include "campaign/soldier_miniature.h"
#include "campaign/tech_manager.h"
#include "campaign/tech_tree.h"
#include "campaign/ui/command_room_camera.h"
#include "campaign/ui/command_room_main_camera.h"
#include "campaign/ui/level_highlight_panel.h"
#include "campaign/ui/resource_label.h"
#include "campaign/ui/start_battle_ui.h"
#include "campaign/ui/tech_tree_entry_panel.h"
#include "campaign/ui/tech_tree_ui.h"
#include "core/game_content.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int W = 1280, H = 720;

class CommandRoomPointerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(W, H, false);
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  void TearDown() override {
    if (EventSystem* es = events.get()) es->SetInputSource(nullptr);
    EngineTest::TearDown();
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  void PointAt(Vector2 p) {
    InputSimulator::SetMousePosition(p);
    Frames(1);
  }
  void PointAt(const Vector3& world) {
    const Vector3 p = CommandRoomMainCamera::instance->camera->WorldToScreenPoint(world);
    PointAt(Vector2(p.x, p.y));
  }
  void Click(int button = 0) {
    InputSimulator::PressMouseButton(button);
    Frames(1);
    InputSimulator::ReleaseMouseButton(button);
    Frames(1);
  }
  static Vector2 Centre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
  LevelClickable* Level(const std::string& name) {
    for (const Ref<LevelClickable>& l : CampaignBase::instance->levels)
      if (l->gameObject()->name() == name) return l.get();
    return nullptr;
  }
  template <class T>
  T* Named(const std::string& name) {
    for (T* c : FindObjectsOfTypeInScene<T>(SceneManager::GetActiveScene(), true))
      if (c->gameObject()->name() == name) return c;
    return nullptr;
  }

  // The room loaded, the window's input path set up, the camera flown to the map table.
  ConquestCampaign* OpenTable() {
    EXPECT_TRUE(SceneManager::LoadScene("CommandRoom"));
    Frames(1);
    events = GameObject::Create("Event System")->AddComponent<EventSystem>();
    events->SetInputSource(&uiInput);
    PointAt(Vector2(W / 2.0f, 40));
    Frames(2);
    PointAt(Vector3(0.5f, 0.0f, -0.4f));
    Click();
    Frames(40);
    return ConquestCampaign::instance();
  }

  Ref<EventSystem> events;
  InputUiSource uiInput;
};

TEST_F(CommandRoomPointerTest, APlayerLiftsBattalionsDragsThemToANeighbourAndCommitsTheMove) {
  ASSERT_TRUE(SceneManager::LoadScene("CommandRoom"));
  Frames(1);
  // The window feeds the current event system from the engine's input; so does this test.
  GameObject* esObject = GameObject::Create("Event System");
  events = esObject->AddComponent<EventSystem>();
  events->SetInputSource(&uiInput);
  PointAt(Vector2(W / 2.0f, 40));
  Frames(2);

  auto* board = ConquestCampaign::instance();
  ASSERT_NE(board, nullptr) << "the command room's board is a conquest board";
  CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->activeTarget.get(), nullptr);
  EXPECT_EQ(main->activeTarget->gameObject()->name(), "Overview");
  LevelClickable* hq = Level("Level Eagle HQ");
  LevelClickable* harbour = Level("Level Harbour");
  ASSERT_TRUE(hq && harbour);
  ASSERT_EQ(hq->soldiers.size(), 2u) << "a new campaign places the starting battalions";
  EXPECT_EQ(Level("Level Vorn HQ")->soldiers.size(), 2u);

  // The map table flies the camera over the board.
  PointAt(Vector3(0.5f, 0.0f, -0.4f));
  Click();
  EXPECT_TRUE(CommandRoomMainCamera::IsTransitioning());
  Frames(40);
  ASSERT_EQ(main->activeTarget->gameObject()->name(), "Table");
  EXPECT_TRUE(board->worldMapCanvas->enabled()) << "the world map shows at the table";
  ResourceLabel* gold = Named<ResourceLabel>("Gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->labelText->text(), " <sprite index=1> 120  (+20)") << "the first turn's income is paid";
  ASSERT_TRUE(board->IsPlayerTurn());

  // Two clicks lift both battalions of the headquarters.
  PointAt(hq->transform()->position());
  EXPECT_EQ(main->hoveredClickable.get(), hq);
  Click();
  Click();
  ASSERT_EQ(board->pickedUpSoldiers.size(), 2u);
  EXPECT_TRUE(board->LevelIsSelected(hq));

  // Dragging to the harbour: off the source the hover arrow follows the pointer, on the harbour
  // it turns white.
  const Vector3 from = hq->transform()->position(), to = harbour->transform()->position();
  for (int i = 1; i <= 4; ++i) PointAt(Vector3::Lerp(from, to, 0.2f * static_cast<float>(i)) + Vector3(0, 0, 0.05f));
  EXPECT_TRUE(board->hoverArrow->activeSelf());
  PointAt(to);
  EXPECT_EQ(main->hoveredClickable.get(), harbour);
  EXPECT_EQ(board->hoverArrowMaterials.at(0)->color(), Color(1, 1, 1, 1));
  Click();
  ASSERT_EQ(board->destinationLevel.get(), harbour);
  EXPECT_EQ(board->moveArrows.size(), 1u);
  Button* move = board->moveButtons.at(harbour).get();
  ASSERT_TRUE(move->gameObject()->activeInHierarchy());
  EXPECT_EQ(board->moveButtonTexts.at(harbour)->text(), board->MoveButtonLabel(harbour));

  // The "MOVE" button is clicked through the UI event system.
  Frames(1);
  PointAt(Centre(move));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  Click();
  EXPECT_EQ(harbour->owner, 0) << "the move took the harbour";
  ASSERT_EQ(harbour->soldiers.size(), 2u);
  EXPECT_TRUE(hq->soldiers.empty());
  for (const auto& s : harbour->soldiers) EXPECT_TRUE(s->isTapped);
  EXPECT_FALSE(board->HasSelectedAnyLevel());
  EXPECT_EQ(gold->labelText->text(), " <sprite index=1> 120  (+30)") << "the harbour's production counts";

  // A right click on nothing goes back to the overview; the wall board and a chart open a tech tree.
  PointAt(Vector2(20, H - 20));
  Click(1);
  Frames(40);
  ASSERT_EQ(main->activeTarget->gameObject()->name(), "Overview");
  PointAt(Vector3(0.4f, 0.95f, 1.08f));
  Click();
  Frames(40);
  ASSERT_EQ(main->activeTarget->gameObject()->name(), "Wall Board");
  PointAt(Vector3(-0.26f, 0.75f, 1.06f));
  Click();
  TechTreeUi* infantry = Named<TechTreeUi>("Tech Tree Infantry");
  ASSERT_NE(infantry, nullptr);
  ASSERT_TRUE(infantry->IsShown());
  EXPECT_TRUE(main->isLocked);
  const TechTreeEntry& marksmen = infantry->techTree->entries.at(0);
  TechTreeEntryPanel* card = infantry->entryPanels.at(&marksmen).get();
  ASSERT_TRUE(card->unlockButton->interactable());
  PointAt(Centre(card->unlockButton.get()));
  Click();
  EXPECT_TRUE(TechManager::IsEntryUnlocked(0, marksmen));
  EXPECT_FALSE(card->unlockButton->gameObject()->activeSelf());
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->availableResources[1], 0);
  PointAt(Centre(infantry->closeButton.get()));
  Click();
  EXPECT_FALSE(infantry->IsShown());
  EXPECT_FALSE(main->isLocked);
}

TEST_F(CommandRoomPointerTest, AMoveOntoHeldGroundOpensTheBattlePanelWhoseAutoResolveSettlesIt) {
  ConquestCampaign* board = OpenTable();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(CommandRoomMainCamera::instance->activeTarget->gameObject()->name(), "Table");
  LevelClickable* hq = Level("Level Eagle HQ");
  LevelClickable* harbour = Level("Level Harbour");
  harbour->SetOwner(1);
  board->InstantiateSoldierMiniature(harbour, 1, false);

  PointAt(hq->transform()->position());
  Click();
  Click();
  PointAt(harbour->transform()->position());
  Click();
  ASSERT_EQ(board->destinationLevel.get(), harbour);
  PointAt(Centre(board->moveButtons.at(harbour).get()));
  Click();
  ASSERT_TRUE(StartBattleUi::IsOpen()) << "held ground: a battle";
  StartBattleUi* panel = StartBattleUi::instance.get();
  EXPECT_EQ(panel->battleTitle->text(), "ATTACKING Harbour");
  EXPECT_TRUE(panel->cancelButton->interactable());
  Frames(1);
  EXPECT_FALSE(board->worldMapCanvas->enabled()) << "the world map hides behind the panel";

  // The panel covers the room: a click on a territory reaches nothing.
  PointAt(Level("Level Ridge")->transform()->position());
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_EQ(CommandRoomMainCamera::instance->hoveredClickable.get(), nullptr);

  PointAt(Centre(panel->autoResolveButton.get()));
  Click();
  EXPECT_FALSE(panel->buttonContainer->activeSelf()) << "the choices go while the miniatures fight";
  Frames(4 * 60);
  EXPECT_FALSE(StartBattleUi::IsOpen());
  EXPECT_TRUE(board->worldMapCanvas->enabled());
  EXPECT_TRUE(harbour->owner == 0 || harbour->owner == 1);
  if (harbour->owner == 0) {
    EXPECT_FALSE(harbour->soldiers.empty()) << "the attackers' survivors took it";
    EXPECT_TRUE(hq->soldiers.empty());
  } else {
    EXPECT_EQ(harbour->soldiers.size(), 1u);
  }
}

}  // namespace
}  // namespace fp
