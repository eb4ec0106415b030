// The hierarchy sidebar in the editor scene: its categories and entries over the level's objects,
// the rebuild on the frame after an object is created and every 3 seconds while expanded (none
// while collapsed), and the group buttons with the rename prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/meo_capture_point.h"
#include "editor/meo_prefab.h"
#include "editor/ui/hierarchy_sidebar_ui.h"
#include "editor/ui/tree_view.h"
#include "engine/input/input.h"
#include "editor_scene_fixture.h"

namespace fp {
namespace {

class HierarchySidebarTest : public test::EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    ASSERT_NE(ui->hierarchySidebar, nullptr);
    bar = ui->hierarchySidebar;
    editor = MapEditor::instance.get();
    ASSERT_NE(editor, nullptr);
  }
  MeoCapturePoint* Point(const std::string& name) {
    MeoCapturePoint* p = MeoCapturePoint::Create(nullptr);
    p->gameObject()->SetName(name);
    return p;
  }
  // The live items directly under an item, by text.
  static std::vector<TreeView*> Children(const TreeView& item) {
    std::vector<TreeView*> out;
    for (int i = 0; i < item.itemContainer->childCount(); ++i) {
      GameObject* go = item.itemContainer->GetChild(i)->gameObject();
      if (!go->IsPendingDestroy()) out.push_back(go->GetComponent<TreeView>());
    }
    return out;
  }
  std::vector<std::string> Top() const {
    std::vector<std::string> out;
    for (TreeView* t : Children(*bar->treeView)) out.push_back(t->categoryText->text());
    return out;
  }
  TreeView* Category(const std::string& text) const {
    for (TreeView* t : Children(*bar->treeView))
      if (t->GetText() == text) return t;
    return nullptr;
  }
  void Select(const std::vector<MeoCapturePoint*>& points) {
    std::vector<SelectableObject*> parts;
    for (MeoCapturePoint* p : points) parts.push_back(p->GetSelectableObject());
    editor->SetSelection(Selection(parts));
  }

  HierarchySidebarUI* bar = nullptr;
  MapEditor* editor = nullptr;
};

TEST_F(HierarchySidebarTest, ExpandedItListsTheLevelAndRebuildsAfterCreationAndEveryThreeSeconds) {
  EXPECT_FALSE(bar->IsExpanded()) << "the interface starts with the hierarchy collapsed";
  Point("Alpha");
  Point("Bravo");
  bar->Expand();
  Step(1);  // the last rebuild attempt lies more than 3 s back: it rebuilds at once
  EXPECT_EQ(Top(), (std::vector<std::string>{"PREFABS (0)", "GAME OBJECTS (1)"}));
  TreeView* objects = Category("Game Objects");
  ASSERT_NE(objects, nullptr);
  ASSERT_EQ(Children(*objects).size(), 1u);
  EXPECT_EQ(Children(*objects)[0]->GetText(), "Capture Points (2)");
  EXPECT_FALSE(objects->IsExpanded());
  objects->Expand();
  Children(*objects)[0]->interactButton->Press();
  EXPECT_EQ(editor->GetSelection().GetLength(), 2);
  // With the add-to-selection modifier held, a click adds to the selection.
  MeoPrefab* kept = MeoPrefab::Create("00000000-0000-0000-0000-0000000000bb", nullptr);
  Step(2);
  editor->SetSelection(Selection({kept->GetSelectableObject()}));
  InputSimulator::PressKey(KeyCode::LeftControl);
  Step(1);
  Children(*Category("Game Objects"))[0]->interactButton->Press();
  InputSimulator::ReleaseKey(KeyCode::LeftControl);
  Step(1);
  EXPECT_EQ(editor->GetSelection().GetLength(), 3);
  EXPECT_TRUE(editor->GetSelection().Contains(kept->GetSelectableObject()));
  Object::Destroy(kept->gameObject());
  editor->SetSelection(Selection());
  Step(2);

  // Created and announced: rebuilt on the next frames, the expanded category kept expanded.
  Point("Charlie");
  editor->NotifyObjectCreated();
  Step(2);
  objects = Category("Game Objects");
  EXPECT_EQ(Children(*objects)[0]->GetText(), "Capture Points (3)");
  EXPECT_TRUE(objects->IsExpanded());

  // Unannounced changes show with the periodic rebuild, after 3 seconds.
  MeoPrefab* prop = MeoPrefab::Create("00000000-0000-0000-0000-0000000000aa", nullptr);
  prop->gameObject()->SetName("Tree");
  Step(2);
  ASSERT_EQ(Children(*Category("Prefabs")).size(), 1u);
  EXPECT_EQ(Children(*Category("Prefabs"))[0]->GetText(), "Tree");
  prop->gameObject()->SetName("Rock");  // nothing announces a rename
  Step(140);
  EXPECT_EQ(Children(*Category("Prefabs"))[0]->GetText(), "Tree");
  Step(20);
  EXPECT_EQ(Children(*Category("Prefabs"))[0]->GetText(), "Rock");

  // Collapsed, it does no work; expanded again, it catches up on the next frame.
  bar->Collapse();
  Point("Delta");
  editor->NotifyObjectCreated();
  Step(200);
  bar->Expand();
  EXPECT_EQ(Children(*Category("Game Objects"))[0]->GetText(), "Capture Points (3)");
  Step(1);
  EXPECT_EQ(Children(*Category("Game Objects"))[0]->GetText(), "Capture Points (4)");
}

TEST_F(HierarchySidebarTest, GroupButtonsMakeMergeRenameAndRemoveGroups) {
  MeoCapturePoint* a = Point("Alpha");
  MeoCapturePoint* b = Point("Bravo");
  MeoCapturePoint* c = Point("Charlie");
  bar->Expand();
  Step(1);
  Select({a, b});
  bar->buttonCreateGroup->Press();
  Select({c});
  bar->buttonCreateGroup->Press();
  EXPECT_EQ(Top(), (std::vector<std::string>{"PREFABS (0)", "GAME OBJECTS (1)", "GROUP 1 (1)", "GROUP 2 (1)"}));
  EXPECT_EQ(Children(*Category("Group 1"))[0]->GetText(), "Capture Points (2)");

  // Two groups touched: no renaming.
  Select({b, c});
  bar->buttonRenameGroup->Press();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "It is not possible to rename multiple groups at once.");
  EXPECT_EQ(MessageTitle(), "RENAME GROUP");
  Answer(Message().buttonOk.get());

  // One group: the prompt starts with its name; the new name shows collapsed.
  Select({c});
  Category("Group 2")->Expand();
  bar->buttonRenameGroup->Press();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "Enter a new group name");
  EXPECT_EQ(Message().GetInputText(), "Group 2");
  Message().inputField->SetText("Sentries ");
  Answer(Message().buttonOk.get());
  TreeView* renamed = Category("Sentries ");
  ASSERT_NE(renamed, nullptr) << "the name is kept as it was typed";
  EXPECT_EQ(renamed->categoryText->text(), "SENTRIES  (1)");
  EXPECT_FALSE(renamed->IsExpanded());
  // Closed by its frame, the prompt keeps the name.
  bar->buttonRenameGroup->Press();
  Message().inputField->SetText("Other");
  Message().GetFrame()->closeButton->Press();
  Step(1);
  EXPECT_NE(Category("Sentries "), nullptr);

  // Merging keeps the first group's name and holds the union.
  Select({a, c});
  bar->buttonCreateGroup->Press();
  EXPECT_EQ(Top(), (std::vector<std::string>{"PREFABS (0)", "GAME OBJECTS (1)", "GROUP 1 (1)"}));
  EXPECT_EQ(Children(*Category("Group 1"))[0]->GetText(), "Capture Points (3)");
  Select({b});
  bar->buttonRemoveGroup->Press();
  EXPECT_EQ(Top(), (std::vector<std::string>{"PREFABS (0)", "GAME OBJECTS (1)"}));
  EXPECT_EQ(Children(*Category("Game Objects"))[0]->GetText(), "Capture Points (3)");
}

}  // namespace
}  // namespace fp
