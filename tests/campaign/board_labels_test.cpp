// The territory panel and the board's labels: the card's colour, the recruitment line and the
// resource label's exact texts, the panel following its territory on screen (far off screen when
// behind the camera), added buttons and the recruit button's state.
#include <gtest/gtest.h>

#include "campaign/conquest_campaign.h"
#include "campaign/ui/command_room_main_camera.h"
#include "campaign/ui/level_highlight_panel.h"
#include "campaign/ui/resource_label.h"
#include "campaign/ui/battalion_label.h"
#include "core/color_scheme.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Puts one territory and a camera on a small board, builds the panel and the labels by hand, and
// compares their texts, colours, positions and button states with worked values. SetUp makes the
// territory and the board; Panel makes a fresh panel for a territory and records it as that
// territory's highlightPanel. A test then changes the territory or the team's resources and either
// calls an update method directly or lets Step run frames before it reads the result. The fixed
// screen size lets screen positions be worked out by hand.
constexpr int W = 800, H = 600;

class BoardLabelsTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Screen::SetResolution(W, H, false);
    GameObject* cam = GameObject::Create("Main Camera");
    // With the camera ten units back on z, a territory at the origin projects to the middle of the
    // screen, (400, 300).
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    cam->AddComponent<CommandRoomMainCamera>();
    a = Territory("A", Vector3(0, 0, 0));
    a->displayName = "Alpha";
    a->description = "The first.";
    a->recruitCost = 50;
    a->recruitCostType = ResourceType::Gold;
    board = Board({a}, {});
  }
  void TearDown() override {
    CampaignTest::TearDown();
  }
  // A panel as the template builds it: band, name, description, card and recruitment line.
  LevelHighlightPanel* Panel(LevelClickable* level) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Panel");
    // The object stays inactive until its references are filled in, so that nothing run on
    // activation meets a half-wired panel. Setup comes after activation.
    go->SetActive(false);
    auto* panel = go->AddComponent<LevelHighlightPanel>();
    RectTransform* card = MakeFillRect("Card", go->transform());
    RectTransform* recruit = MakeFillRect("Recruit", go->transform());
    panel->highlightContainer = card;
    panel->recruitContainer = recruit;
    // Both graphics start white, so any other colour a test finds was put there by the panel.
    panel->backgroundGraphics = {AddImage(MakeFillRect("Band", card), Color::white()), AddImage(recruit, Color::white())};
    panel->nameText = AddLabel(MakeFillRect("Name", card), "", 12, TextAnchor::MiddleCenter);
    panel->descriptionText = AddLabel(MakeFillRect("Description", card), "", 12, TextAnchor::MiddleCenter);
    panel->recruitText = AddLabel(MakeFillRect("Recruit Text", recruit), "", 12, TextAnchor::MiddleCenter);
    panel->recruitButton = AddTextButton(MakeFillRect("Recruit Button", recruit), Color::white(), "+", 12);
    GameObject* buttonTemplate = GameObject::CreateWith<RectTransform>("Button Template");
    // The template's own text is empty, so a label found on an added button came from AddButton.
    AddTextButton(static_cast<RectTransform*>(buttonTemplate->transform()), Color::white(), "", 12);
    panel->buttonPrefab = buttonTemplate;
    go->SetActive(true);
    panel->Setup(level);
    // A second call for the same territory replaces this pointer; the earlier panel stays in the
    // scene.
    level->highlightPanel = panel;
    return panel;
  }
  // The cast relies on Panel creating the object with a RectTransform.
  static Vector2 At(LevelHighlightPanel* p) { return static_cast<RectTransform*>(p->transform())->anchoredPosition(); }

  LevelClickable* a = nullptr;
  ConquestCampaign* board = nullptr;
};

TEST_F(BoardLabelsTest, TheCardTakesTheOwnersColourSixtyPercentTowardsBlack) {
  struct Case {
    SpawnPoint::Team owner;
  };
  for (SpawnPoint::Team owner : {SpawnPoint::Team::Neutral, SpawnPoint::Team::Blue, SpawnPoint::Team::Red}) {
    // The owner is set before the panel is built because the colours are read straight after
    // Setup, with no frame in between.
    a->defaultOwner = owner;
    LevelHighlightPanel* panel = Panel(a);
    const Color team = ColorScheme::TeamColor(static_cast<int>(owner));
    for (const auto& g : panel->backgroundGraphics) {
      // Going 60% of the way to black leaves 40% of each channel: 0.5 becomes 0.2.
      EXPECT_NEAR(g->color().r, team.r * 0.4f, 1e-5f);
      EXPECT_NEAR(g->color().g, team.g * 0.4f, 1e-5f);
      EXPECT_NEAR(g->color().b, team.b * 0.4f, 1e-5f);
      // Black is opaque, so alpha moves up towards 1 instead of down: 0.5 would become 0.5 + 0.5 *
      // 0.6 = 0.8, and 1 stays 1.
      EXPECT_NEAR(g->color().a, team.a + (1.0f - team.a) * 0.6f, 1e-5f);
    }
    EXPECT_EQ(panel->nameText->text(), "Alpha");
    EXPECT_EQ(panel->descriptionText->text(), "The first.");
  }
}

TEST_F(BoardLabelsTest, TheRecruitLineAndTheResourceLabelHaveTheirExactTexts) {
  LevelHighlightPanel* panel = Panel(a);
  a->remainingRecruits = 2;
  panel->UpdateRecruitCount();
  EXPECT_EQ(panel->recruitText->text(), "2<sprite index=0> at 50 <sprite index=1>");
  // The arguments are the type, the amount held and the gain per turn. Gold is resource 0 with
  // sprite 1, and Research below is resource 1 with sprite 2.
  EXPECT_EQ(ResourceLabel::LabelText(ResourceType::Gold, 100, 20), " <sprite index=1> 100  (+20)");

  GameObject* go = GameObject::Create("Research Label");
  go->SetActive(false);
  // The test never assigns labelText, so the label has to find this child by itself; the child
  // therefore exists before the object is activated.
  AddLabel(MakeFillRect("Text", go->transform()), "", 12, TextAnchor::MiddleLeft);
  auto* label = go->AddComponent<ResourceLabel>();
  label->resourceType = ResourceType::Research;
  go->SetActive(true);
  CampaignBase::ResourcesOf(0)->availableResources[1] = 7;
  CampaignBase::ResourcesOf(0)->resourceGain[1] = 3;
  label->UpdateLabel();
  EXPECT_EQ(label->labelText->text(), " <sprite index=2> 7  (+3)");

  GameObject* bgo = GameObject::Create("Battalion Label");
  bgo->SetActive(false);
  AddLabel(MakeFillRect("Text", bgo->transform()), "", 12, TextAnchor::MiddleLeft);
  auto* battalions = bgo->AddComponent<BattalionLabel>();
  bgo->SetActive(true);
  a->SetOwner(0);
  // This one miniature is the 1 in "1 / 15"; the 15 is not set in this test.
  Miniature(a, 0);
  battalions->UpdateLabel();
  EXPECT_EQ(battalions->labelText->text(), "1 / 15");
}

TEST_F(BoardLabelsTest, ThePanelFollowsItsTerritoryOnScreenAndGoesFarOffWhenBehindTheCamera) {
  LevelHighlightPanel* panel = Panel(a);
  Step(1);
  EXPECT_NEAR(At(panel).x, W / 2.0f, 0.01f) << "no hover root: the territory's own position";
  EXPECT_NEAR(At(panel).y, H / 2.0f, 0.01f);
  // The camera is at z = -10, so z = -20 puts the territory behind it. The panel then gets the
  // fixed position (-80000, -60000) instead of a projection, which is why the next check can
  // compare exactly.
  a->transform()->SetPosition(Vector3(0, 0, -20));
  Step(1);
  EXPECT_EQ(At(panel), Vector2(W * -100.0f, H * -100.0f));

  GameObject* root = GameObject::Create("Hover Root");
  // The territory itself is still behind the camera, so an on-screen position for the second panel
  // can only come from the hover root.
  root->transform()->SetPosition(Vector3(2, 1, 0));
  a->highlightHoverRoot = root->transform();
  LevelHighlightPanel* second = Panel(a);
  Step(1);
  const Vector3 expected = CommandRoomMainCamera::instance->camera->WorldToScreenPoint(Vector3(2, 1, 0));
  EXPECT_NEAR(At(second).x, expected.x, 0.01f);
  EXPECT_NEAR(At(second).y, expected.y, 0.01f);
  EXPECT_GT(At(second).x, W / 2.0f);
}

TEST_F(BoardLabelsTest, AddedButtonsAndTheRecruitButtonsState) {
  LevelHighlightPanel* panel = Panel(a);
  Button* plain = panel->AddButton("LOOK");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->onClick.listenerCount(), 0) << "no action: text only";
  EXPECT_EQ(plain->GetComponentInChildren<Text>(true)->text(), "LOOK");
  EXPECT_EQ(plain->transform()->parent(), panel->highlightContainer.get());
  int pressed = 0;
  Button* counted = panel->AddButton("GO", [&pressed] { ++pressed; });
  counted->Press();
  EXPECT_EQ(pressed, 1);

  a->SetOwner(0);
  a->remainingRecruits = 1;
  panel->ShowRecruit();
  EXPECT_FALSE(panel->highlightContainer->gameObject()->activeSelf());
  Step(1);
  EXPECT_TRUE(panel->recruitButton->interactable());
  a->remainingRecruits = 0;
  Step(1);
  EXPECT_FALSE(panel->recruitButton->interactable());
  panel->ShowFull();
  EXPECT_FALSE(panel->recruitContainer->gameObject()->activeSelf());
  // A recruit is available again, so a refresh would enable the button. It stays disabled because
  // its container is hidden.
  a->remainingRecruits = 1;
  Step(1);
  EXPECT_FALSE(panel->recruitButton->interactable()) << "hidden: it keeps its state";

  // 60 gold less the recruitCost of 50 leaves the 10 checked below.
  CampaignBase::ResourcesOf(0)->availableResources[0] = 60;
  panel->ShowRecruit();
  // The button was left disabled while hidden, so a frame has to pass after ShowRecruit before it
  // can be pressed.
  Step(1);
  panel->recruitButton->Press();
  EXPECT_EQ(a->soldiers.size(), 1u) << "the recruit button recruits for the player";
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->availableResources[0], 10);
  EXPECT_EQ(a->remainingRecruits, 0);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "no recruit left: the panel hides";
}

}  // namespace
}  // namespace fp
