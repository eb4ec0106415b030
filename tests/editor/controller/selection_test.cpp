// The selection value, the selectable component's deletion and outline, the click ray, and the
// rubber band: its fixed start corner and the objects it picks or leaves behind the terrain.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "editor/selection.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

using test::EditorTest;

// Tests selection from the value up to the screen. A Selection is an ordered list whose operations
// return new values, so one value can be reused across many checks. Deleting a selectable object
// switches it off and can be undone, whereas destroying it is final, and a selection has to shed
// both kinds. The picking tests place boxes and terrain at chosen distances and step a frame
// before casting, so that physics knows the new colliders.
class SelectionTest : public EditorTest {};

TEST_F(SelectionTest, TheValueAlgebra) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  SelectableObject* b = MakeBox("B", Vector3(5, 1, 0));
  SelectableObject* c = MakeBox("C", Vector3(-5, 1, 0));

  const Selection none{std::vector<SelectableObject*>{}};
  EXPECT_TRUE(none == Selection::empty) << "an empty array is none";
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.GetLength(), 0);
  EXPECT_TRUE(none.GetObjects().empty());
  EXPECT_EQ(none.GetPivot(), Vector3::zero());
  EXPECT_FALSE(none.IsActionDisabled(MapEditorAction::Delete));

  const Selection ab = Selection::empty.Add(a).Add(b);
  EXPECT_EQ(ab.GetObjects(), (std::vector<SelectableObject*>{a, b}));
  EXPECT_EQ(ab.Add(a).GetLength(), 2) << "adding a selected object keeps the length";
  // Duplicates are skipped both against the selection and within the argument: a is already there
  // and the second c repeats the first, which leaves a, b, c.
  EXPECT_EQ(ab.AddRange({c, a, c}).GetObjects(), (std::vector<SelectableObject*>{a, b, c}));
  // The pivot is the mean of the positions: x is (0 + 5) / 2 = 2.5, and y stays 1.
  EXPECT_EQ(ab.GetPivot(), Vector3(2.5f, 1, 0));
  EXPECT_TRUE(ab.Remove(c) == ab) << "removing an object not selected changes nothing";
  EXPECT_EQ(ab.Remove(a).GetObjects(), (std::vector<SelectableObject*>{b}));
  EXPECT_TRUE(ab.Remove(a).Remove(b) == Selection::empty) << "removing the last object gives none";
  EXPECT_TRUE(Selection({b, a}) != ab) << "order counts";
  EXPECT_TRUE(Selection({a, b}) == ab);

  // Starts out true so that the check below proves the call writes false, and doesn't just leave
  // the flag alone.
  bool removed = true;
  EXPECT_TRUE(ab.RemoveDestroyed(removed) == ab);
  EXPECT_FALSE(removed);
  a->Delete();
  // a still exists but is deactivated, and that is enough for it to be dropped.
  EXPECT_EQ(ab.RemoveDestroyed(removed).GetObjects(), (std::vector<SelectableObject*>{b}));
  EXPECT_TRUE(removed);
  bool alsoRemoved = false;
  EXPECT_TRUE(Selection({a}).RemoveDestroyed(alsoRemoved) == Selection::empty) << "its only object deleted";
  EXPECT_TRUE(alsoRemoved);
  Object::DestroyImmediate(b->gameObject());
  // ab still lists both objects: a is deactivated and b is really destroyed. Neither may remain,
  // so the result equals the empty selection.
  EXPECT_TRUE(ab.RemoveDestroyed(removed) == Selection::empty);
  EXPECT_TRUE(removed);

  c->DisableAction(MapEditorAction::Rotate | MapEditorAction::Scale);
  EXPECT_TRUE(Selection({c}).IsActionDisabled(MapEditorAction::Scale));
  // Neither flag of this mask was disabled on c, so the answer is false; the check above finds
  // Scale among the two disabled flags.
  EXPECT_FALSE(Selection({c}).IsActionDisabled(MapEditorAction::Delete | MapEditorAction::Translate));
}

TEST_F(SelectionTest, DeletionIsDeactivationAndARefusedDeleteLogsAndChangesNothing) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  a->Delete();
  EXPECT_TRUE(a->IsDeleted());
  EXPECT_FALSE(a->container()->activeInHierarchy());
  a->Undelete();
  EXPECT_FALSE(a->IsDeleted());

  SelectableObject* fixed = MakeBox("Camera", Vector3(3, 1, 0));
  fixed->DisableAction(MapEditorAction::Delete);
  LogCapture log;
  fixed->Delete();
  fixed->Destroy();
  EXPECT_FALSE(fixed->IsDeleted());
  // One error comes from Delete and one from Destroy, as both are refused by the same disabled
  // action.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Delete action is disabled"));
  // A frame passes so that a destruction queued by mistake would have taken effect before the
  // object is looked at.
  Step(1);
  EXPECT_NE(fixed->gameObject(), nullptr);
}

// Counts what the selected object tells its children.
struct Listener : MonoBehaviour, ISelectedNotify {
  int selected = 0, deselected = 0;
  void OnSelected() override { ++selected; }
  void OnDeselected() override { ++deselected; }
};

TEST_F(SelectionTest, TheOutlineMarksTheObjectAndTellsItsChildren) {
  // The children are there before the object starts, as the editor objects build them.
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  GameObject* child = GameObject::Create("Lines");
  child->transform()->SetParent(go->transform(), false);
  auto* listener = child->AddComponent<Listener>();
  auto* a = go->AddComponent<SelectableObject>();
  go->SetActive(true);
  // Switching the object on has already sent one OnDeselected, which is why the count after
  // DisableOutline is 2 and not 1.
  EXPECT_EQ(listener->deselected, 1) << "enabled: the children hear the current state";
  EXPECT_FALSE(a->IsOutlineEnabled());
  a->EnableOutline();
  EXPECT_TRUE(a->IsOutlineEnabled());
  EXPECT_EQ(listener->selected, 1);
  a->DisableOutline();
  EXPECT_FALSE(a->IsOutlineEnabled());
  EXPECT_EQ(listener->deselected, 2);
}

TEST_F(SelectionTest, TheClickRayFindsTheObjectAndTheTerrainInFrontHidesIt) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  Step(1);
  EXPECT_EQ(SelectableObject::RayCast(Ray(Vector3(0, 1, -20), Vector3::forward())), a);
  // From above, the ray meets the box top at y = 2 before the ground at y = 0, so terrain beneath
  // an object doesn't hide it.
  EXPECT_EQ(SelectableObject::RayCast(Ray(Vector3(0, 10, 0), Vector3::down())), a);
  SelectableObject* bare = SelectableObject::RayCast(Ray(Vector3(20, 10, 0), Vector3::down()));
  EXPECT_EQ(bare, nullptr) << "bare ground, not " << (bare ? bare->gameObject()->name() : "");
  GameObject* hill = GameObject::Create("Hill");
  hill->SetLayer(EditorLayers::TERRAIN);
  // The hill spans z from -11 to -9 and y from -1 to 3, so it crosses the ray that starts at z =
  // -20 and hit the box before.
  hill->transform()->SetPosition(Vector3(0, 1, -10));
  hill->AddComponent<BoxCollider>()->SetSize(Vector3(6, 4, 2));
  Step(1);
  EXPECT_EQ(SelectableObject::RayCast(Ray(Vector3(0, 1, -20), Vector3::forward())), nullptr) << "a hill in front";
  // The box's far face is at z = 1, so this ray travels 997 units and the next one would need
  // 1001. Coming from this side, the hill lies behind the box.
  EXPECT_EQ(SelectableObject::RayCast(Ray(Vector3(0, 1, 998), Vector3::back())), a) << "within 1000 units";
  EXPECT_EQ(SelectableObject::RayCast(Ray(Vector3(0, 1, 1002), Vector3::back())), nullptr) << "beyond 1000 units";
}

TEST_F(SelectionTest, TheBandKeepsItsStartCornerWhicheverWayItIsPulled) {
  struct Case {
    Vector2 end;
    Vector2 pivot;
  };
  const Vector2 start(600, 300);
  // On each axis the pivot is 0 when the end lies above the start and 1 when it lies below. The
  // pull to (520, 380) goes left and up, which gives (1, 0).
  for (const Case& c : {Case{{700, 380}, {0, 0}}, Case{{520, 240}, {1, 1}}, Case{{520, 380}, {1, 0}}, Case{{700, 240}, {0, 1}}}) {
    rectangle->SetStartPosition(start);
    EXPECT_EQ(rectangle->size(), Vector2(0, 0));
    rectangle->SetEndPosition(c.end);
    EXPECT_EQ(rectangle->pivot(), c.pivot);
    const Rect r = rectangle->ScreenRect();
    EXPECT_FLOAT_EQ(r.width, std::fabs(c.end.x - start.x));
    EXPECT_FLOAT_EQ(r.height, std::fabs(c.end.y - start.y));
    EXPECT_FLOAT_EQ(std::min(r.x, r.x + r.width), std::min(start.x, c.end.x));
    EXPECT_FLOAT_EQ(std::min(r.y, r.y + r.height), std::min(start.y, c.end.y));
    auto* rt = static_cast<RectTransform*>(rectangle->transform());
    EXPECT_EQ(rt->pivot(), c.pivot);
    // A RectTransform's position is that of its pivot. With the pivot on the start corner, the
    // band grows away from it and the position needn't change.
    EXPECT_EQ(Vector2(rt->position().x, rt->position().y), start) << "the start corner stays put";
  }
  rectangle->SetStartPosition(start);
  // The length is what counts: (3, 4) is exactly 5 and falls short, while (3, 4.1) is about 5.08
  // and passes.
  rectangle->SetEndPosition(start + Vector2(3, 4));
  EXPECT_FALSE(rectangle->IsSizeThresholdReached()) << "a band of length 5 is still a click";
  rectangle->SetEndPosition(start + Vector2(3, 4.1f));
  EXPECT_TRUE(rectangle->IsSizeThresholdReached());
  rectangle->Hide();
  // Hiding also forgets the start corner, so a later threshold check can't succeed on the old
  // band.
  EXPECT_FALSE(rectangle->IsStartSet());
  EXPECT_FALSE(rectangle->IsSizeThresholdReached());
}

TEST_F(SelectionTest, TheBandLeavesOutWhatTheTerrainHidesAndKeepsWhatStandsOnTheGround) {
  // The centre lies 0.3 below the ground's surface, so the line of sight from the camera meets the
  // slab about 0.67 units before reaching it.
  SelectableObject* onGround = MakeBox("On ground", Vector3(-4, -0.3f, 0));
  SelectableObject* behindHill = MakeBox("Behind hill", Vector3(4, 0.5f, 10));
  SelectableObject* outside = MakeBox("Outside", Vector3(30, 0.5f, 0));
  GameObject* hill = GameObject::Create("Hill");
  hill->SetLayer(EditorLayers::TERRAIN);
  // The hill fills x 1 to 7, y up to 7 and z 1 to 3. The line from the camera to the box behind
  // enters it near (3.3, 4, 1), about 9.7 units short of the box, well past the tolerance of 1.
  hill->transform()->SetPosition(Vector3(4, 3, 2));
  hill->AddComponent<BoxCollider>()->SetSize(Vector3(6, 8, 2));
  Step(1);
  const Vector2 p = ScreenOf(behindHill->transform()->position());
  EXPECT_GT(p.x, 0.0f);
  // The corners are ground points projected to the screen and widened by 10 pixels. The box at x =
  // 30 falls outside them; the one behind the hill is inside and can be left out just for being
  // hidden.
  rectangle->SetStartPosition(ScreenOf(Vector3(-8, 0, -4)) + Vector2(-10, -10));
  rectangle->SetEndPosition(ScreenOf(Vector3(8, 0, 12)) + Vector2(10, 10));
  const Selection s = rectangle->GetSelection(camera.get());
  EXPECT_TRUE(s.Contains(onGround)) << "its own ground meets the line of sight within 1 unit of it";
  EXPECT_FALSE(s.Contains(behindHill));
  EXPECT_FALSE(s.Contains(outside));
  EXPECT_EQ(s.GetLength(), 1);
}

}  // namespace
}  // namespace fp
