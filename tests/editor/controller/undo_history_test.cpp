// The undo history: its count and byte limits, the discard of actions that can no longer be
// redone, the lazy `after` of the transform actions, and merged property edits.
#include <gtest/gtest.h>

#include "editor/action_history.h"
#include "editor/delete_action.h"
#include "editor/place_action.h"
#include "editor/restore_transform_action.h"
#include "editor/set_property_action.h"
#include "editor/undoable_action.h"
#include "editor_fixture.h"

namespace fp {
namespace {

using test::EditorTest;

// Exercises the undo history first with Probe, an action that changes nothing but reports a chosen
// size and logs its calls, then with real actions on boxes in the editor scene. Actions are added
// after their change has been made; Undo and Redo move them between two lists, and a new action
// empties the redo list by discarding it. Discard is the point where objects can be destroyed for
// good, so the tests separate it from an action merely dropped by a limit.
struct Probe : UndoableAction {
  explicit Probe(int64_t bytes, std::vector<std::string>* log = nullptr, std::string name = "") : bytes(bytes), log(log), name(std::move(name)) {}
  void Undo() override { if (log) log->push_back("undo " + name); }
  void Redo() override { if (log) log->push_back("redo " + name); }
  void Discard() override { if (log) log->push_back("discard " + name); }
  int64_t SizeInBytes() const override { return bytes; }
  int64_t bytes;
  std::vector<std::string>* log;
  std::string name;
};

TEST(ActionHistoryTest, EightHundredActionsAtMostAndTheOldestGoesFirst) {
  ActionHistory h;
  std::vector<std::string> log;
  // Numbers 0 to 800 are added, one more than fits, so number 0 falls out and the last undo
  // reached is number 1.
  for (int i = 0; i < 801; ++i) h.Add(std::make_shared<Probe>(1, &log, std::to_string(i)));
  EXPECT_EQ(h.UndoCount(), 800u);
  int undone = 0;
  while (h.CanUndo()) {
    h.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 800);
  EXPECT_EQ(log.back(), "undo 1") << "action 0 was dropped";
  // rfind with position 0 matches at the start of the string alone, so this counts the entries
  // that begin with "discard".
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("discard", 0) == 0; }), 0)
      << "dropped actions are not discarded";
  h.Undo();  // nothing left: nothing happens
  EXPECT_EQ(undone, 800);
}

TEST(ActionHistoryTest, TheByteLimitDropsTheOldestUntilTheRestFits) {
  EXPECT_EQ(ActionHistory::BYTE_LIMIT, 800LL * 1024 * 1024);
  ActionHistory h;
  h.Add(std::make_shared<Probe>(500LL * 1024 * 1024));
  h.Add(std::make_shared<Probe>(200LL * 1024 * 1024));
  EXPECT_EQ(h.UndoCount(), 2u);
  EXPECT_EQ(h.SizeInBytes(), 700LL * 1024 * 1024);
  // 500 + 200 + 200 is 900 MiB, above the limit of 800. Dropping the oldest leaves 400 MiB in two
  // actions.
  h.Add(std::make_shared<Probe>(200LL * 1024 * 1024));
  EXPECT_EQ(h.UndoCount(), 2u) << "the first 500 MiB went";
  EXPECT_EQ(h.SizeInBytes(), 400LL * 1024 * 1024);
  // 400 + 400 is exactly 800 MiB, which still fits, so nothing is dropped.
  h.Add(std::make_shared<Probe>(400LL * 1024 * 1024));
  EXPECT_EQ(h.UndoCount(), 3u) << "exactly at the limit is kept";
  // Dropping the three older actions isn't enough, as the new one alone is a byte too large. The
  // history ends up empty instead of keeping an oversized action.
  h.Add(std::make_shared<Probe>(ActionHistory::BYTE_LIMIT + 1));
  EXPECT_EQ(h.UndoCount(), 0u) << "one action above the limit drops itself";
  EXPECT_FALSE(h.CanUndo());
}

TEST(ActionHistoryTest, ANewActionDiscardsTheRedoListOldestFirst) {
  ActionHistory h;
  std::vector<std::string> log;
  for (const char* n : {"a", "b", "c"}) h.Add(std::make_shared<Probe>(1, &log, n));
  h.Undo();
  h.Undo();
  // After two undos and one redo, a and b can be undone and c alone waits for redo, so adding d
  // discards c and leaves b untouched.
  h.Redo();
  EXPECT_EQ(log, (std::vector<std::string>{"undo c", "undo b", "redo b"}));
  EXPECT_TRUE(h.CanRedo());
  EXPECT_EQ(h.TopOfUndoStack<Probe>()->name, "b");
  h.Add(std::make_shared<Probe>(1, &log, "d"));
  EXPECT_EQ(log.back(), "discard c");
  EXPECT_FALSE(h.CanRedo());
  ActionHistory empty;
  EXPECT_EQ(empty.TopOfUndoStack<Probe>(), nullptr);
  // With nothing to redo or undo both calls must simply return.
  empty.Redo();
  empty.Undo();
}

// A property of one object as text; equal bindings name the same object and field.
struct FieldBinding : IPropertyBinding {
  FieldBinding(std::string* field, std::string name) : field(field), name(std::move(name)) {}
  std::string GetValue() const override { return *field; }
  void SetValue(const std::string& v) override { *field = v; }
  bool Equals(const IPropertyBinding& o) const override {
    // The cast gives null for another kind of binding, which then counts as different. Comparing
    // the field's address lets two separately made bindings be equal, and merging relies on that.
    auto* f = dynamic_cast<const FieldBinding*>(&o);
    return f && f->field == field && f->name == name;
  }
  std::string* field;
  std::string name;
};

TEST(ActionHistoryTest, ChangesOfOneBindingInARowFoldIntoOneStep) {
  std::string range = "10", label = "A";
  ActionHistory h;
  // Record writes the new value itself as well as storing the step. Each call gets a fresh binding
  // object, so folding depends on Equals and not on pointer identity.
  SetPropertyAction::Record(h, std::make_shared<FieldBinding>(&range, "range"), "11");
  SetPropertyAction::Record(h, std::make_shared<FieldBinding>(&range, "range"), "12");
  SetPropertyAction::Record(h, std::make_shared<FieldBinding>(&range, "range"), "13");
  EXPECT_EQ(h.UndoCount(), 1u) << "one slider drag is one undo step";
  EXPECT_EQ(range, "13");
  h.Undo();
  // The merged step keeps the value from before the first change, so one undo goes from 13
  // straight to 10 and not to 12.
  EXPECT_EQ(range, "10");
  h.Redo();
  EXPECT_EQ(range, "13") << "redo sets the value the change set";

  ActionHistory h2;
  range = "1";
  SetPropertyAction::Record(h2, std::make_shared<FieldBinding>(&range, "range"), "2");
  SetPropertyAction::Record(h2, std::make_shared<FieldBinding>(&label, "label"), "B");
  // Merging looks at the latest step, which now belongs to label, so this change of range starts a
  // step of its own although an earlier one has the same binding.
  SetPropertyAction::Record(h2, std::make_shared<FieldBinding>(&range, "range"), "3");
  EXPECT_EQ(h2.UndoCount(), 3u) << "another property in between";
  EXPECT_EQ(h2.SizeInBytes(), 300);
}

class TransformActionsTest : public EditorTest {};

TEST_F(TransformActionsTest, UndoThenRedoReturnsTheObjectsToWhereTheyWereAtTheUndo) {
  SelectableObject* a = MakeBox("A", Vector3(1, 0, 0));
  SelectableObject* b = MakeBox("B", Vector3(2, 0, 0));
  const Selection s({a, b});
  // The three actions are made before anything moves, because they take the state to restore from
  // the objects at construction.
  auto move = std::make_shared<RestorePositionAction>(s);
  auto turn = std::make_shared<RestoreRotationAction>(s);
  auto grow = std::make_shared<RestoreScaleAction>(s);
  // Two before and two after entries at 24 bytes plus 2 * 32 make 160. The size is the same before
  // the after list has been filled, so the history can count it on adding.
  EXPECT_EQ(move->SizeInBytes(), (2 + 2) * 24 + 2 * 32) << "both lists are made with the selection's length";
  a->transform()->SetPosition(Vector3(5, 0, 0));
  b->transform()->SetPosition(Vector3(6, 0, 0));
  a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  a->transform()->SetLocalScale(Vector3(3, 3, 3));
  ActionHistory h;
  h.Add(move);
  h.Add(turn);
  h.Add(grow);
  // Moved again after the drag ended: the undo records this place, not the drag's end.
  a->transform()->SetPosition(Vector3(7, 0, 0));
  // The undos run in reverse order: scale, rotation, position. Each one saves the current value
  // before restoring the old, which is how x = 7 gets into the move.
  h.Undo();
  h.Undo();
  h.Undo();
  EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 0));
  EXPECT_EQ(b->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(a->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_LT(Quaternion::Angle(a->transform()->rotation(), Quaternion::identity()), 0.01f);
  h.Redo();
  h.Redo();
  h.Redo();
  // Had the after state been taken when the action was added, a would return to 5. b wasn't moved
  // again and returns to 6.
  EXPECT_EQ(a->transform()->position(), Vector3(7, 0, 0));
  EXPECT_EQ(b->transform()->position(), Vector3(6, 0, 0));
  EXPECT_EQ(a->transform()->localScale(), Vector3(3, 3, 3));
  EXPECT_LT(Quaternion::Angle(a->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(TransformActionsTest, AnUndoneDeletionDestroysNothingAndAnUndonePlacementDestroysItsObjects) {
  SelectableObject* kept = MakeBox("Kept", Vector3(1, 0, 0));
  SelectableObject* placed = MakeBox("Placed", Vector3(2, 0, 0));
  ActionHistory h;
  auto del = std::make_shared<DeleteAction>(editor.get(), Selection({kept}));
  EXPECT_EQ(del->SizeInBytes(), 262144);
  // Building the action deletes nothing; the caller deletes the object and then adds the action.
  kept->Delete();
  h.Add(del);
  h.Undo();
  EXPECT_FALSE(kept->IsDeleted());
  EXPECT_TRUE(editor->GetSelection() == Selection({kept})) << "the undo selects what it restored";
  h.Add(std::make_shared<PlaceAction>(std::vector<SelectableObject*>{placed}));  // discards the deletion
  Step(1);
  ASSERT_NE(Ref<SelectableObject>(kept).get(), nullptr);
  Ref<SelectableObject> placedRef(placed);
  // Undoing a placement just deactivates the object, so a redo could still bring it back. It is
  // destroyed when the next Add discards the action.
  h.Undo();
  EXPECT_TRUE(placed->IsDeleted());
  h.Add(std::make_shared<Probe>(1));  // discards the placement
  Step(1);
  EXPECT_EQ(placedRef.get(), nullptr);

  // A deletion that stays deleted is destroyed on discard.
  auto del2 = std::make_shared<DeleteAction>(editor.get(), Selection({kept}));
  Ref<SelectableObject> keptRef(kept);
  kept->Delete();
  h.Add(del2);
  h.Undo();
  h.Redo();
  EXPECT_TRUE(kept->IsDeleted());
  // Redoing the deletion also clears the selection that the undo had made.
  EXPECT_TRUE(editor->GetSelection() == Selection::empty);
  h.Undo();
  kept->Delete();  // deleted again by other means, its deletion undone
  // Discard goes by the object's state at that moment. The deletion was undone here as in the
  // first half, but kept is deleted again and so is destroyed, where before it was live and
  // survived.
  h.Add(std::make_shared<Probe>(1));
  Step(1);
  EXPECT_EQ(keptRef.get(), nullptr);
}

}  // namespace
}  // namespace fp
