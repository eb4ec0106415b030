// The player's move on the conquest board: sources picked up one miniature per click up to the
// carry limit, a connected destination with its "MOVE" label, put-backs, right clicks, the hover
// arrow's colours, and the committed move.
#include <gtest/gtest.h>

#include "campaign/conquest_campaign.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "core/multi_lang_const.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Calls the board's click, right click, hover and commit handlers directly and checks the
// selection they leave behind. Clicks on an own territory lift miniatures there, a click on a
// connected one sets the destination, and a commit, by call or by the space key, turns the
// selection into a move. The handlers share the list of lifted miniatures, the destination and the
// move arrows, so the order of clicks within a test matters. Most results are checked straight
// after the call; the hover arrow's visibility and the space key need a stepped frame first.
class MoveSelectionTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    // Fixed to English because the label test compares against literal English words.
    GameManager::gameLanguage = "en";
    // Sources a and b (the player's), a neighbour c of both, and d reachable from b only.
    a = Territory("A", Vector3(0, 0, 0));
    b = Territory("B", Vector3(1, 0, 0));
    c = Territory("C", Vector3(0, 0, 1));
    d = Territory("D", Vector3(2, 0, 0));
    // HoverColor reads the first hover arrow material, so the template needs a renderer with a
    // material of its own.
    GameObject* arrow = GameObject::Create("Arrow Template");
    arrow->AddComponent<MeshFilter>();
    arrow->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Unlit(Color::white()));
    // The pairs are indices into the territory list: 0-2 joins a and c, 1-2 joins b and c, 1-3
    // joins b and d. So d is out of reach from a, and c and d are not joined.
    board = Board({a, b, c, d}, {{0, 2}, {1, 2}, {1, 3}}, arrow);
    // Three miniatures each let one source fill the carry limit alone. c and d get no miniatures
    // here, so a move there meets no defender.
    for (LevelClickable* l : {a, b}) {
      l->SetOwner(0);
      for (int i = 0; i < 3; ++i) Miniature(l, 0);
    }
  }
  // Counts the flags on the miniatures themselves, apart from the board's pickedUpSoldiers list;
  // tests that check both prove that the two agree.
  int Lifted(LevelClickable* l) const {
    int n = 0;
    for (const auto& s : l->soldiers) n += s->isPickedUp ? 1 : 0;
    return n;
  }
  Color HoverColor() const { return board->hoverArrowMaterials.at(0)->color(); }

  LevelClickable *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  ConquestCampaign* board = nullptr;
};

TEST_F(MoveSelectionTest, ClicksOnASourceLiftOneMiniatureEachUpToThree) {
  for (int clicks = 1; clicks <= 4; ++clicks) {
    board->OnLevelClicked(a);
    EXPECT_EQ(Lifted(a), std::min(clicks, 3)) << clicks << " clicks";
  }
  EXPECT_TRUE(board->LevelIsSelected(a));
  EXPECT_TRUE(board->ReadyToSetDestination());
  // No hover handler was called in this test: the click itself marks the pointer as being on the
  // source.
  EXPECT_TRUE(board->hoveringSelectedLevel) << "the pointer is still on the first source";
  EXPECT_EQ(board->pickedUpSoldiers.size(), 3u);
}

TEST_F(MoveSelectionTest, AFurtherSourcePutsOneBackFromAnotherSourceFirst) {
  board->OnLevelClicked(a);
  board->OnLevelClicked(a);
  board->OnLevelClicked(c);  // the destination, connected to a and b
  ASSERT_EQ(board->destinationLevel.get(), c);
  // Setting a destination does not close the selection: a source can still give up more miniatures
  // afterwards.
  board->OnLevelClicked(a);  // the third of a
  ASSERT_EQ(Lifted(a), 3);
  // Three of a are up, so b's first miniature finds no free place. One of a goes down to make
  // room: 2 + 1 = 3.
  board->OnLevelClicked(b);  // a second source connected to the destination: the limit is reached
  EXPECT_TRUE(board->LevelIsSelected(b));
  EXPECT_EQ(Lifted(a), 2) << "one of a went back down";
  EXPECT_EQ(Lifted(b), 1);
  EXPECT_EQ(board->pickedUpSoldiers.size(), 3u);
  EXPECT_EQ(board->moveArrows.size(), 2u) << "an arrow from each source to the destination";
  board->OnLevelClicked(d);
  EXPECT_FALSE(board->LevelIsSelected(d)) << "not connected to the destination: neither source nor destination";
  EXPECT_EQ(board->destinationLevel.get(), c);
}

TEST_F(MoveSelectionTest, AnOwnDestinationHoldingTwoLeavesOnlyOneCarried) {
  Miniature(c, 0);
  Miniature(c, 0);
  c->SetOwner(0);
  // All three are lifted while no destination is set, so the lower limit can only take effect on
  // the click that chooses c.
  for (int i = 0; i < 3; ++i) board->OnLevelClicked(a);
  ASSERT_EQ(Lifted(a), 3);
  board->OnLevelClicked(c);
  EXPECT_EQ(board->destinationLevel.get(), c);
  // The destination's own miniatures count against the limit: three places less the two on c leave
  // one.
  EXPECT_EQ(board->CarryLimit(0), 1);
  EXPECT_EQ(Lifted(a), 1) << "two were put back";
  EXPECT_EQ(board->pickedUpSoldiers.size(), 1u);
}

TEST_F(MoveSelectionTest, RightClicksPutDownThenDeselectThenCancel) {
  board->OnLevelClicked(a);
  board->OnLevelClicked(a);
  board->OnLevelClicked(c);
  // Each right click takes back one miniature: 2 to 1 keeps a selected, 1 to 0 drops it. As a was
  // the last source, the destination and its arrow go with it.
  board->OnLevelRightClicked(a);
  EXPECT_EQ(Lifted(a), 1);
  EXPECT_TRUE(board->LevelIsSelected(a));
  board->OnLevelRightClicked(a);
  EXPECT_EQ(Lifted(a), 0);
  EXPECT_FALSE(board->HasSelectedAnyLevel()) << "no source left: the move is cancelled";
  EXPECT_EQ(board->destinationLevel.get(), nullptr);
  EXPECT_TRUE(board->moveArrows.empty());

  EXPECT_FALSE(board->OnNothingRightClicked()) << "nothing to cancel: the camera goes back";
  board->OnLevelClicked(b);
  // The return value tells the caller whether a selection was dropped; false leaves the right
  // click free for other use.
  EXPECT_TRUE(board->OnNothingRightClicked());
  EXPECT_EQ(Lifted(b), 0);
  EXPECT_FALSE(board->HasSelectedAnyLevel());
}

TEST_F(MoveSelectionTest, TheDestinationsMoveLabelComesThroughTheTextLookup) {
  board->levelHighlightPanelPrefab.reset();
  struct Case {
    int owner;
    int soldiers;
    const char* key;
    const char* english;
  };
  for (const Case& k : {Case{1, 1, "攻击", "Attack"}, Case{1, 0, "占领", "Capture"}, Case{-1, 0, "占领", "Capture"},
                        Case{0, 1, "移动", "Move"}}) {
    LevelClickable* t = Territory("T");
    t->SetOwner(k.owner);
    // An unowned territory has owner -1, which is no team for a miniature, so team 1 stands in.
    // The unowned case here has no miniatures.
    for (int i = 0; i < k.soldiers; ++i) Miniature(t, k.owner < 0 ? 1 : k.owner);
    // The first comparison pins the lookup key, the second the English text. A lookup that handed
    // the key back unchanged would pass the first and fail the second.
    EXPECT_EQ(board->MoveButtonLabel(t), multiLangConst::GetValue(k.key));
    EXPECT_EQ(board->MoveButtonLabel(t), k.english);
  }
}

TEST_F(MoveSelectionTest, TheHoverArrowIsWhiteOverAPossibleDestinationAndPaleRedElsewhere) {
  board->OnLevelClicked(a);
  // The click left the pointer marked as on a, so that hover has to end before another territory
  // is tried.
  board->OnLevelEndHover(a);
  EXPECT_FALSE(board->hoveringSelectedLevel);
  board->OnLevelStartHover(c);
  EXPECT_EQ(HoverColor(), Color(1, 1, 1, 1));
  EXPECT_TRUE(board->hoverArrowOnLevel);
  board->OnLevelEndHover(c);
  EXPECT_EQ(HoverColor(), Color(1, 1, 1, 0.5f));
  EXPECT_FALSE(board->hoverArrowOnLevel);
  // d is joined to b only, and b is not selected, so d is no possible destination for a.
  board->OnLevelStartHover(d);
  EXPECT_EQ(HoverColor(), Color(1, 0.5f, 0.5f, 0.5f));
  board->OnLevelStartHover(a);
  EXPECT_TRUE(board->hoveringSelectedLevel) << "back over the source";
  // The hover handlers set the colour at once, but the arrow is shown or hidden in the frame
  // update, hence a step before each visibility check.
  Step(1);
  EXPECT_FALSE(board->hoverArrow->activeSelf()) << "hidden while over the selected source";
  board->OnLevelEndHover(a);
  Step(1);
  EXPECT_TRUE(board->hoverArrow->activeSelf());
  board->OnLevelClicked(c);
  Step(1);
  EXPECT_FALSE(board->hoverArrow->activeSelf()) << "a destination is set";
}

TEST_F(MoveSelectionTest, ACommittedMoveHopsTheMiniaturesOverAndTapsThem) {
  board->OnLevelClicked(a);
  board->OnLevelClicked(a);
  board->OnLevelClicked(c);
  // No frame is stepped before the checks: owner, miniature lists and selection must be final when
  // the call returns.
  board->CommitPlayerMove();
  EXPECT_EQ(c->owner, 0) << "an empty territory is taken";
  ASSERT_EQ(c->soldiers.size(), 2u);
  for (const auto& s : c->soldiers) {
    EXPECT_TRUE(s->isTapped);
    EXPECT_FALSE(s->isPickedUp);
  }
  EXPECT_EQ(a->soldiers.size(), 1u);
  EXPECT_FALSE(board->HasSelectedAnyLevel());
  EXPECT_TRUE(board->pickedUpSoldiers.empty());
  board->OnLevelClicked(c);
  EXPECT_FALSE(board->LevelIsSelected(c)) << "tapped miniatures cannot move again this turn";
}

TEST_F(MoveSelectionTest, TheSpaceKeyCommitsTheMoveInThePlayersTurn) {
  board->OnLevelClicked(b);
  board->OnLevelClicked(d);
  // The key is read in the frame update, so it has to be held down across a step.
  InputSimulator::PressKey(KeyCode::Space);
  Step(1);
  InputSimulator::ReleaseKey(KeyCode::Space);
  Step(1);
  EXPECT_EQ(d->soldiers.size(), 1u);
  EXPECT_EQ(d->owner, 0);
  EXPECT_FALSE(board->HasSelectedAnyLevel());
  // The simulated input is shared state; clearing it keeps the key from reaching later tests.
  InputSimulator::Clear();
}

TEST_F(MoveSelectionTest, OutsideThePlayersTurnClicksAndRightClicksDoNothing) {
  board->OnLevelClicked(a);
  // Switched off only after a has been selected, so the calls below have a selection they must
  // leave alone.
  CampaignBase::cachedState->isPlayerTurn = false;
  board->OnLevelClicked(a);
  board->OnLevelRightClicked(a);
  EXPECT_EQ(Lifted(a), 1);
  EXPECT_FALSE(board->OnNothingRightClicked());
  board->CommitPlayerMove();
  EXPECT_TRUE(board->LevelIsSelected(a));
}

}  // namespace
}  // namespace fp
