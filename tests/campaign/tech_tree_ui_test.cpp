// The tech tree window: one card per entry with its price text, the cards' locked, available and
// unlocked looks, unlocking through the board, arrows from each parent's bottom to the child's
// top, the hover card's side, a card that fails skipped, and the camera lock while shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "campaign/tech_manager.h"
#include "core/game_content.h"
#include "campaign/ui/command_room_main_camera.h"
#include "campaign/ui/tech_tree_entry_panel.h"
#include "campaign/ui/tech_tree_ui.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Assembles the window from a card template, an arrow template and an empty chart, gives it a tree
// of four entries, and checks the cards and arrows it builds. A card's unlock button spends the
// team's resources and unlocks the entry in the campaign; a state update then repaints the cards
// from what is unlocked. Cards are found by the address of their entry, so the tree's entries must
// stay where they are while the window lives. A log sink gathers errors from before the window is
// activated until the test ends.
class TechTreeUiTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    GameContent::RegisterComponents();  // copies of the card template re-point their references
    GameObject::Create("Main Camera")->AddComponent<CommandRoomMainCamera>();
    board = Board({}, {});
    // 0 at the top left, 1 at the top right after 0, 2 below with both parents; 3 names a parent
    // its tree does not have.
    tree = Tree({{"a", {}}, {"b", {0}}, {"c", {0, 1}}, {"d", {9}}});
    // Positions are measured from the chart's top left with y downwards; the viewport, the arrows
    // and the hover side below are all worked out from them.
    tree->entries[0].position = Vector2(60, 40);
    tree->entries[1].position = Vector2(400, 40);
    tree->entries[2].position = Vector2(230, 240);
    tree->entries[2].additionalCosts = {{ResourceType::Gold, 40}};
    tree->OnAfterLoad();
    // Index 1 is research and index 0 gold, enough for any single entry here.
    CampaignBase::ResourcesOf(0)->availableResources[1] = 25;
    CampaignBase::ResourcesOf(0)->availableResources[0] = 100;

    GameObject* card = GameObject::CreateWith<RectTransform>("Card Template");
    auto* rect = static_cast<RectTransform*>(card->transform());
    // Anchored to the top left, so a card's anchored position is its tree position with y negated.
    rect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    // The height of 60 is where the 30 in the arrow test comes from: half a card up or down from
    // its centre.
    rect->SetSizeDelta(Vector2(100, 60));
    AddImage(rect, Color::white());
    auto* entryPanel = card->AddComponent<TechTreeEntryPanel>();
    entryPanel->title = AddLabel(MakeFillRect("Title", card->transform()), "", 12, TextAnchor::MiddleCenter);
    entryPanel->icon = MakeFillRect("Icon", card->transform())->gameObject()->AddComponent<RawImage>();
    entryPanel->unlockButton = AddTextButton(MakeFillRect("Unlock", card->transform()), Color::white(), "", 12);
    RectTransform* hover = MakeFillRect("Hover", card->transform());
    // The template's hover card starts on the right side; cards in the right half of the chart
    // have to change anchors and pivot.
    hover->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    hover->SetPivot(Vector2(0, 0.5f));
    entryPanel->hoverPanel = hover;
    entryPanel->description = AddLabel(MakeFillRect("Description", hover), "", 12, TextAnchor::MiddleCenter);
    card->transform()->SetParent(nullptr);
    GameObject* arrow = GameObject::CreateWith<RectTransform>("Arrow Template");
    // With the pivot at the middle of its left end, an arrow can be put on its start point, turned
    // there and stretched by its width alone.
    static_cast<RectTransform*>(arrow->transform())->SetPivot(Vector2(0, 0.5f));
    static_cast<RectTransform*>(arrow->transform())->SetSizeDelta(Vector2(10, 4));

    GameObject* window = GameObject::CreateWith<RectTransform>("Tech Tree");
    // Inactive until the tree, the container and both templates are assigned, since the window
    // needs them to build its cards.
    window->SetActive(false);
    window->AddComponent<Canvas>();
    ui = window->AddComponent<TechTreeUi>();
    ui->techTree = tree;
    RectTransform* chart = MakeTopLeftRect("Chart", window->transform(), Vector2(0, 0), Vector2(10, 10));
    ui->panelContainer = chart;
    ui->entryPanelPrefab = card;
    ui->arrowPrefab = arrow;
    // Added before the window is activated, or the error from the failing card would be missed.
    logId = Log::AddSink([this](const LogEntry& e) {
      if (e.level == LogLevel::Exception || e.level == LogLevel::Error) errors += e.message + "\n";
    });
    window->SetActive(true);
    Step(1);
    card->SetActive(false);
    arrow->SetActive(false);
  }
  void TearDown() override {
    // The sink writes to a member of this fixture, so it has to go before the fixture does.
    Log::RemoveSink(logId);
    CampaignTest::TearDown();
  }
  // Fails for an entry without a card, such as 3, and does not add an empty one to the map.
  TechTreeEntryPanel* Card(int i) { return ui->entryPanels.at(&tree->entries[static_cast<size_t>(i)]).get(); }
  static Vector2 Pos(Component* c) { return static_cast<RectTransform*>(c->transform())->anchoredPosition(); }

  ConquestCampaign* board = nullptr;
  std::shared_ptr<TechTree> tree;
  TechTreeUi* ui = nullptr;
  int logId = 0;
  std::string errors;
};

TEST_F(TechTreeUiTest, AFailingCardIsSkippedAndTheWindowComesUpHidden) {
  EXPECT_EQ(ui->entryPanels.size(), 3u);
  EXPECT_EQ(ui->entryPanels.count(&tree->entries[3]), 0u);
  // The error names the entry, so a faulty tree can be traced while the other cards still come up.
  EXPECT_NE(errors.find("Tech d"), std::string::npos) << errors;
  // The furthest entry on each axis plus 300: 400 + 300 and 240 + 300.
  EXPECT_EQ(ui->panelContainer->sizeDelta(), Vector2(700, 540)) << "the tree's viewport";
  EXPECT_FALSE(ui->IsShown());
  EXPECT_EQ(Pos(Card(2)), Vector2(230, -240)) << "the tree's y grows downwards";
  EXPECT_EQ(Card(0)->title->text(), "Tech a");
  // The title lies over the card and would otherwise catch the pointer in its place.
  EXPECT_FALSE(Card(0)->title->raycastTarget);
}

TEST_F(TechTreeUiTest, ThePriceTextNamesEachCostWithItsSpriteTag) {
  // The sprite index is the resource's slot plus one: research in slot 1 shows sprite 2, gold in
  // slot 0 shows sprite 1. The tree's own price comes first, extra costs after it.
  EXPECT_EQ(Card(0)->unlockButtonText->text(), "UNLOCK FOR 10 <sprite index=2>");
  EXPECT_EQ(Card(2)->unlockButtonText->text(), "UNLOCK FOR 10 <sprite index=2>  40 <sprite index=1>");
}

TEST_F(TechTreeUiTest, CardsGoFromLockedToAvailableToUnlocked) {
  TechTreeEntryPanel* root = Card(0);
  TechTreeEntryPanel* child = Card(1);
  EXPECT_EQ(root->panelBackground->color(), Color(0.1f, 0.1f, 0.1f, 1)) << "no parents: available";
  EXPECT_TRUE(root->unlockButton->interactable());
  EXPECT_FLOAT_EQ(root->unlockButtonText->color().a, 1.0f);
  EXPECT_EQ(root->icon->color(), Color::white());
  // Locked cards keep the background of available ones and differ in alpha only.
  EXPECT_EQ(child->panelBackground->color(), Color(0.1f, 0.1f, 0.1f, 0.4f)) << "locked";
  EXPECT_FALSE(child->unlockButton->interactable());
  EXPECT_FLOAT_EQ(child->unlockButtonText->color().a, 0.3f);
  EXPECT_EQ(child->icon->color(), Color(1, 1, 1, 0.4f));

  ui->Show();
  root->unlockButton->Press();
  EXPECT_TRUE(TechManager::IsEntryUnlocked(0, tree->entries[0]));
  // 25 research less the price of 10.
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->availableResources[1], 15);
  // Repaints the cards from the campaign's state before their looks are checked.
  ui->UpdateState();
  EXPECT_EQ(root->panelBackground->color(), Color(0, 0, 1, 1));
  EXPECT_FALSE(root->unlockButton->gameObject()->activeSelf());
  // b waited for a alone, so this one purchase opens it.
  EXPECT_TRUE(child->unlockButton->interactable());
  EXPECT_FALSE(Card(2)->unlockButton->interactable()) << "one of its two parents is still locked";
}

TEST_F(TechTreeUiTest, ArrowsRunFromEachParentsBottomMiddleToTheChildsTopMiddle) {
  Step(1);
  std::vector<RectTransform*> arrows;
  // Cards and arrows share the container, so arrows are told apart by the start of their name.
  for (Transform* t : ui->panelContainer->children())
    if (t->gameObject()->name().rfind("Arrow ", 0) == 0) arrows.push_back(static_cast<RectTransform*>(t));
  // Entry 3 adds no arrow: its parent does not exist and it has no card.
  ASSERT_EQ(arrows.size(), 3u) << "a > b, a > c, b > c";
  auto check = [&](const std::string& name, int from, int to) {
    for (RectTransform* a : arrows) {
      if (a->gameObject()->name() != name) continue;
      // y is negative downwards here, so a card's bottom is 30 less and its top 30 more. For a > b
      // the arrow runs from (60, -70) to (400, -10) and is about 345.3 long.
      const Vector2 start = Pos(Card(from)) - Vector2(0, 30), end = Pos(Card(to)) + Vector2(0, 30);
      EXPECT_EQ(a->anchoredPosition(), start) << name;
      EXPECT_NEAR(a->sizeDelta().x, (end - start).magnitude(), 1e-3f) << name;
      // Euler angles are read back between 0 and 360 while atan2 also gives negative ones. For a >
      // c the step is (170, -140), about -39.5 degrees, which becomes 320.5.
      EXPECT_NEAR(a->localEulerAngles().z, std::fmod(std::atan2(end.y - start.y, end.x - start.x) * 57.29578f + 360.0f, 360.0f), 0.01f)
          << name;
      return;
    }
    ADD_FAILURE() << "no arrow " << name;
  };
  check("Arrow Tech a > Tech b", 0, 1);
  check("Arrow Tech a > Tech c", 0, 2);
  check("Arrow Tech b > Tech c", 1, 2);
}

TEST_F(TechTreeUiTest, TheHoverCardHangsOnTheSideWithMoreRoom) {
  Step(1);
  // The chart is 700 wide, so its middle is at 350: card 0 at 60 lies to the left, card 1 at 400
  // to the right.
  const RectTransform* left = Card(0)->hoverPanel.get();
  const RectTransform* right = Card(1)->hoverPanel.get();
  // Pivot 0 on anchor 1 puts the hover card's left edge on the card's right edge; pivot 1 on
  // anchor 0 is the mirror image.
  EXPECT_EQ(left->pivot().x, 0.0f) << "left half: on the card's right";
  EXPECT_EQ(left->anchorMin().x, 1.0f);
  EXPECT_EQ(right->pivot().x, 1.0f) << "right half: on the card's left";
  EXPECT_EQ(right->anchorMax().x, 0.0f);
  EXPECT_EQ(right->pivot().y, 0.5f);

  PointerEventData e(nullptr);
  Card(0)->OnPointerEnter(e);
  EXPECT_TRUE(Card(0)->hoverPanel->gameObject()->activeSelf());
  // Later siblings are drawn on top, so the hovered card moves to the end, or its neighbours could
  // cover its hover card.
  EXPECT_EQ(Card(0)->transform()->GetSiblingIndex(), static_cast<int>(ui->panelContainer->children().size()) - 1);
  Card(0)->OnPointerExit(e);
  EXPECT_FALSE(Card(0)->hoverPanel->gameObject()->activeSelf());
}

TEST_F(TechTreeUiTest, ShowingTheWindowLocksTheCommandRoomCamera) {
  ui->Show();
  EXPECT_TRUE(ui->IsShown());
  EXPECT_TRUE(CommandRoomMainCamera::instance->isLocked);
  ui->Hide();
  EXPECT_FALSE(ui->IsShown());
  EXPECT_FALSE(CommandRoomMainCamera::instance->isLocked);
  // Hide released the camera just before, so the lock checked next can only come from this call by
  // name.
  EXPECT_TRUE(ui->CallByName("Show")) << "the room's clickables call it by name";
  EXPECT_TRUE(CommandRoomMainCamera::instance->isLocked);
}

}  // namespace
}  // namespace fp
