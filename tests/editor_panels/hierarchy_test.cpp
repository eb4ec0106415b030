// The hierarchy's tree and groups: one entry per object category name in reading order, "Trees
// (3)" for several, clicks selecting the objects, categories that stay expanded across rebuilds
// only under their old path, and groups that merge under the first group's name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/ui/hierarchy_groups.h"
#include "editor/ui/hierarchy_tree.h"
#include "panel_fixture.h"

namespace fp {
namespace {

using test::NamedObject;

class HierarchyTest : public test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    root = TreeRoot();
    select = [this](const std::vector<MapEditorObject*>& objects) {
      std::vector<SelectableObject*> parts;
      for (MapEditorObject* o : objects) parts.push_back(o->GetSelectableObject());
      editor->SetSelection(Selection(parts));
    };
  }
  static std::vector<std::string> Texts(const TreeView& item) {
    std::vector<std::string> out;
    for (int i = 0; i < item.itemContainer->childCount(); ++i) {
      const GameObject* child = item.itemContainer->GetChild(i)->gameObject();
      if (!child->IsPendingDestroy()) out.push_back(child->GetComponent<TreeView>()->GetText());
    }
    return out;
  }
  static TreeView* Child(const TreeView& item, const std::string& text) {
    for (int i = 0; i < item.itemContainer->childCount(); ++i) {
      const GameObject* child = item.itemContainer->GetChild(i)->gameObject();
      auto* t = child->GetComponent<TreeView>();
      if (!child->IsPendingDestroy() && t->GetText() == text) return t;
    }
    return nullptr;
  }
  std::vector<SelectableObject*> Parts(const std::vector<NamedObject*>& objects) {
    std::vector<SelectableObject*> out;
    for (NamedObject* o : objects) out.push_back(o->GetSelectableObject());
    return out;
  }

  TreeView* root = nullptr;
  HierarchyTree::SelectObjects select;
};

TEST_F(HierarchyTest, EntriesPerCategoryNameInReadingOrderWithCountsAndClicksSelect) {
  NamedObject* t1 = Object("Tree", "Oak");
  NamedObject* rock = Object("Rock");
  NamedObject* t2 = Object("Tree", "Pine");
  NamedObject* bush = Object("bush");
  NamedObject* t3 = Object("Tree", "Birch");
  TreeView* prefabs = HierarchyTree::AddCategory(*root, "Prefabs", {t1, rock, t2, bush, t3}, {}, select);
  ASSERT_NE(prefabs, nullptr);
  EXPECT_EQ(Texts(*prefabs), (std::vector<std::string>{"bush", "Rock", "Trees (3)"}));
  EXPECT_EQ(prefabs->categoryText->text(), "PREFABS (3)");
  EXPECT_FALSE(prefabs->IsExpanded());  // collapsed the first time it is added

  prefabs->Expand();
  Child(*prefabs, "Trees (3)")->interactButton->Press();
  EXPECT_EQ(editor->GetSelection().GetObjects(), Parts({t1, t2, t3}));
  Child(*prefabs, "Rock")->interactButton->Press();
  EXPECT_EQ(editor->GetSelection().GetObjects(), Parts({rock}));
  prefabs->interactButton->Press();  // the category selects all its objects
  EXPECT_EQ(editor->GetSelection().GetObjects(), Parts({t1, rock, t2, bush, t3}));

  // A click after an object was destroyed selects those still there.
  Object::Destroy(t2->gameObject());
  Step(1);
  Child(*prefabs, "Trees (3)")->interactButton->Press();
  EXPECT_EQ(editor->GetSelection().GetObjects(), Parts({t1, t3}));

  // An empty category is still a category.
  TreeView* none = HierarchyTree::AddCategory(*root, "Game Objects", {}, {}, select);
  EXPECT_EQ(none->ChildCount(), 0);
  EXPECT_EQ(none->categoryText->text(), "GAME OBJECTS (0)");
  EXPECT_TRUE(none->categoryText->gameObject()->activeSelf());
}

TEST_F(HierarchyTest, ACategoryStaysExpandedAcrossRebuildsOnlyUnderItsOldPath) {
  NamedObject* wall = Object("Wall");
  TreeView* group = HierarchyTree::AddCategory(*root, "Group 1", {wall}, {}, select);
  group->Expand();
  const std::set<std::string> paths = HierarchyTree::ExpandedPaths(*root);
  EXPECT_TRUE(paths.contains("Group 1/"));

  root->Clear();
  TreeView* again = HierarchyTree::AddCategory(*root, "Group 1", {wall}, paths, select);
  EXPECT_TRUE(again->IsExpanded());
  EXPECT_EQ(again->expandButton->transform()->localScale(), Vector3(1, 1, 1));

  // Renamed, its path is new: it shows collapsed.
  root->Clear();
  TreeView* renamed = HierarchyTree::AddCategory(*root, "Walls", {wall}, HierarchyTree::ExpandedPaths(*root), select);
  EXPECT_FALSE(renamed->IsExpanded());
  EXPECT_EQ(renamed->expandButton->transform()->localScale(), Vector3(1, -1, 1));
}

TEST_F(HierarchyTest, GroupsAreNumberedMergeUnderTheFirstNameAndRemoveOnlyWhatTheSelectionTouches) {
  NamedObject* a = Object("Tree");
  NamedObject* b = Object("Rock");
  NamedObject* c = Object("Wall");
  NamedObject* d = Object("Gate");
  HierarchyGroups groups;
  EXPECT_EQ(groups.Create({a, b}).name, "Group 1");
  EXPECT_EQ(groups.Create({c}).name, "Group 2");
  ASSERT_EQ(groups.groups.size(), 2u);

  // Selecting objects of both groups merges them: the selection first, then the groups' objects.
  const HierarchyGroup& merged = groups.Create({b, c});
  EXPECT_EQ(merged.name, "Group 1");
  EXPECT_EQ(merged.LiveObjects(), (std::vector<MapEditorObject*>{b, c, a}));
  ASSERT_EQ(groups.groups.size(), 1u);
  EXPECT_EQ(groups.nextGroupNumber, 3);

  EXPECT_EQ(groups.Create({d}).name, "Group 3");
  const HierarchyGroup& empty = groups.Create({});
  EXPECT_EQ(empty.name, "Group 4");
  EXPECT_TRUE(empty.objects.empty());
  EXPECT_EQ(groups.Touched({a, d}), (std::vector<size_t>{0, 1}));

  groups.Remove({d});
  ASSERT_EQ(groups.groups.size(), 2u);
  EXPECT_EQ(groups.groups[0].name, "Group 1");
  EXPECT_EQ(groups.groups[1].name, "Group 4");
  EXPECT_TRUE(d->gameObject() != nullptr && !d->IsPendingDestroy());  // objects stay in the level
  EXPECT_EQ(groups.Find(groups.groups[0].id), &groups.groups[0]);
}

}  // namespace
}  // namespace fp
