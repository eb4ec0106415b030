// The neighbour editor's working copy: drawing links click by click, selecting and editing them,
// reversing and deleting, and writing them back into the capture points.
#include <gtest/gtest.h>

#include <map>

#include "editor/controller/editor_fixture.h"
#include "editor/editor_object_components.h"
#include "editor/meo_capture_point.h"
#include "editor/ui/neighbour_link_editor.h"

namespace fp {
namespace {

class NeighbourLinksTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorObjectComponents();
    a = Point(Vector2(-100, 0));
    b = Point(Vector2(0, 0));
    c = Point(Vector2(0, -50));
  }
  MeoCapturePoint* Point(Vector2 onPicture) {
    MeoCapturePoint* p = MeoCapturePoint::Create(nullptr);
    places[p] = onPicture;
    return p;
  }
  void Open() {
    editor.Reset();
    editor.Populate(MapEditorObject::FindObjectsToSave<MeoCapturePoint>(), [this](const MeoCapturePoint* p) { return places.at(p); });
  }
  static std::vector<std::pair<MeoCapturePoint*, MeoCapturePoint*>> Ends(const NeighbourLinkEditor& e) {
    std::vector<std::pair<MeoCapturePoint*, MeoCapturePoint*>> out;
    for (const auto& l : e.links()) out.emplace_back(l->from, l->to);
    return out;
  }
  using Ends_ = std::vector<std::pair<MeoCapturePoint*, MeoCapturePoint*>>;

  std::map<const MeoCapturePoint*, Vector2> places;
  MeoCapturePoint *a = nullptr, *b = nullptr, *c = nullptr;
  NeighbourLinkEditor editor;
};

TEST(LinkArrow, SpansFromItsStartToItsEndWithItsHeadAtTheEnd) {
  LinkArrow arrow(nullptr, Vector2(10, 10));
  EXPECT_EQ(arrow.rectWidth, 0.0f);
  arrow.SetEndPoint(Vector2(13, 14));
  EXPECT_EQ(arrow.GetEndPoint(), Vector2(13, 14));
  EXPECT_FLOAT_EQ(arrow.rectWidth, 5.0f);
  EXPECT_NEAR(arrow.rectRotation, 53.130102f, 1e-4f);
  arrow.SetEndPoint(Vector2(10, 0));  // straight down: negative
  EXPECT_NEAR(arrow.rectRotation, -90.0f, 1e-4f);
  arrow.SetEndPoint(Vector2(0, 10));
  EXPECT_NEAR(arrow.rectRotation, 180.0f, 1e-4f);
  arrow.SetStartPoint(Vector2(0, 0));  // the end stays, the arrow is laid out again
  EXPECT_EQ(arrow.GetEndPoint(), Vector2(0, 10));
  EXPECT_FLOAT_EQ(arrow.rectWidth, 10.0f);
  EXPECT_NEAR(arrow.rectRotation, 90.0f, 1e-4f);
}

TEST_F(NeighbourLinksTest, ClickingABThenCDrawsTwoLinksAndLeavesCPending) {
  Open();
  EXPECT_FALSE(editor.controlsInteractable);
  editor.CapturePointClicked(a);
  ASSERT_NE(editor.pendingArrow(), nullptr);
  EXPECT_TRUE(editor.pendingArrow()->preview);
  editor.CursorMoved(Vector2(-50, 20));
  EXPECT_EQ(editor.pendingArrow()->GetEndPoint(), Vector2(-50, 20));
  const auto first = editor.pendingArrow();
  editor.CapturePointClicked(b);
  editor.CapturePointClicked(c);
  EXPECT_EQ(Ends(editor), (Ends_{{a, b}, {b, c}}));
  EXPECT_FALSE(first->preview);
  EXPECT_EQ(first->GetEndPoint(), Vector2(0, 0));  // it ends on B's button
  ASSERT_NE(editor.pendingArrow(), nullptr);
  EXPECT_EQ(editor.pendingArrow()->capturePoint, c);
  EXPECT_EQ(editor.pendingArrow()->GetStartPoint(), Vector2(0, -50));
  // The first link made is the selected one, with the default flags.
  EXPECT_EQ(editor.selectedLink(), editor.links()[0].get());
  EXPECT_TRUE(editor.links()[0]->IsSelected());
  EXPECT_TRUE(editor.controlsInteractable);
  EXPECT_TRUE(editor.links()[1]->byLand && editor.links()[1]->byWater && !editor.links()[1]->oneWay);
  // A click on the picture drops the pending arrow.
  editor.MinimapClicked();
  EXPECT_EQ(editor.pendingArrow(), nullptr);
  EXPECT_EQ(editor.arrows().size(), 2u);
}

TEST_F(NeighbourLinksTest, AnAlreadyLinkedPairOrTheSamePointRestartsTheDrawing) {
  Open();
  editor.CapturePointClicked(a);
  editor.CapturePointClicked(b);
  editor.CapturePointClicked(a);  // B to A: the pair is linked the other way
  EXPECT_EQ(Ends(editor), (Ends_{{a, b}}));
  ASSERT_NE(editor.pendingArrow(), nullptr);
  EXPECT_EQ(editor.pendingArrow()->capturePoint, a);  // restarted from the clicked point
  editor.CapturePointClicked(b);  // A to B again
  EXPECT_EQ(Ends(editor), (Ends_{{a, b}}));
  EXPECT_EQ(editor.pendingArrow()->capturePoint, b);
  const auto pending = editor.pendingArrow();
  editor.CapturePointClicked(b);  // the same point
  EXPECT_TRUE(pending->destroyed);
  EXPECT_EQ(editor.pendingArrow()->capturePoint, b);
  EXPECT_EQ(editor.links().size(), 1u);
}

TEST_F(NeighbourLinksTest, SelectionShowsEachLinksOwnFlagsAndDeletingTheOnlyLinkTurnsTheControlsOff) {
  a->AddNeighbour(b, false, true, true);
  b->AddNeighbour(c, true, false, false);
  Open();
  ASSERT_EQ(editor.links().size(), 2u);
  NeighbourLink* ab = editor.links()[0].get();
  NeighbourLink* bc = editor.links()[1].get();
  // The first link is selected and the toggles show its stored flags.
  EXPECT_EQ(editor.selectedLink(), ab);
  EXPECT_FALSE(editor.byLandToggle);
  EXPECT_TRUE(editor.byWaterToggle);
  EXPECT_TRUE(editor.oneWayToggle);
  EXPECT_TRUE(ab->link->oneWaySprite);
  EXPECT_FALSE(bc->link->oneWaySprite);
  editor.ArrowClicked(bc->link.get());
  EXPECT_EQ(editor.selectedLink(), bc);
  EXPECT_TRUE(bc->link->isOn);
  EXPECT_FALSE(ab->link->isOn);
  EXPECT_TRUE(editor.byLandToggle);
  EXPECT_FALSE(editor.byWaterToggle);
  EXPECT_FALSE(editor.oneWayToggle);
  EXPECT_TRUE(bc->byLand && !bc->byWater && !bc->oneWay);  // shown, not written
  EXPECT_TRUE(!ab->byLand && ab->byWater && ab->oneWay);
  // The user's toggles edit the selected link only.
  editor.SetToggles(true, true, true);
  EXPECT_TRUE(bc->oneWay && bc->link->oneWaySprite);
  EXPECT_FALSE(ab->byLand);

  // Reversing a one-way link keeps it one-way and swaps its ends and its arrow.
  editor.ReverseButtonClicked();
  EXPECT_EQ(bc->from, c);
  EXPECT_EQ(bc->to, b);
  EXPECT_TRUE(bc->oneWay);
  EXPECT_EQ(bc->link->capturePoint, c);
  EXPECT_EQ(bc->link->GetStartPoint(), Vector2(0, -50));
  EXPECT_EQ(bc->link->GetEndPoint(), Vector2(0, 0));

  editor.DeleteButtonClicked();
  EXPECT_EQ(editor.links().size(), 1u);
  EXPECT_EQ(editor.selectedLink(), editor.links()[0].get());  // the first remaining
  EXPECT_TRUE(editor.controlsInteractable);
  editor.DeleteButtonClicked();
  EXPECT_TRUE(editor.links().empty());
  EXPECT_EQ(editor.selectedLink(), nullptr);
  EXPECT_FALSE(editor.controlsInteractable);
  editor.DeleteButtonClicked();  // nothing left: nothing happens
  EXPECT_FALSE(editor.controlsInteractable);
}

TEST_F(NeighbourLinksTest, WritingStoresEachLinkOnceOnItsStartAndKeepsRecordsTowardsDeletedPoints) {
  MeoCapturePoint* d = Point(Vector2(50, 50));
  a->AddNeighbour(b, true, true, false);
  b->AddNeighbour(a, false, true, true);  // the same pair stored the other way too
  c->AddNeighbour(d, true, false, false);
  d->Delete();
  Open();
  // Both directions are links of their own; the record towards the deleted point is not shown.
  EXPECT_EQ(Ends(editor), (Ends_{{a, b}, {b, a}}));
  editor.CapturePointClicked(b);
  editor.CapturePointClicked(c);
  editor.ArrowClicked(editor.links()[2]->link.get());
  editor.SetToggles(false, true, false);
  editor.WriteLinks();
  ASSERT_EQ(a->GetNeighbours().size(), 1u);
  ASSERT_EQ(b->GetNeighbours().size(), 2u);
  EXPECT_EQ(b->GetNeighbours()[0].capturePointB, a);
  EXPECT_TRUE(b->GetNeighbours()[0].oneWay);
  EXPECT_EQ(b->GetNeighbours()[1].capturePointB, c);
  EXPECT_FALSE(b->GetNeighbours()[1].landConnection);
  EXPECT_TRUE(b->GetNeighbours()[1].waterConnection);
  EXPECT_EQ(c->GetNeighbours().size(), 1u);  // towards D, kept while D is deleted
  d->Undelete();
  Open();
  EXPECT_EQ(Ends(editor), (Ends_{{a, b}, {b, a}, {b, c}, {c, d}}));
  // Deleting a link removes it from its capture point on the next write.
  editor.SelectLink(editor.links()[3].get());
  editor.DeleteButtonClicked();
  editor.WriteLinks();
  EXPECT_TRUE(c->GetNeighbours().empty());
  // A destroyed end takes its records with it.
  b->Destroy();
  Open();
  EXPECT_TRUE(editor.links().empty());
}

}  // namespace
}  // namespace fp
