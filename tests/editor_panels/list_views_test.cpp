// The list widgets of the editor's windows: button lists with their stable priority sort, toggle
// lists that report a selection only when it happens, and the collapsible tree with its labels,
// its self-growing template and its layout that freezes ten frames after the last change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"

namespace fp {
namespace {

class ListViewsTest : public test::PanelTest {
 protected:
  ListView* List() {
    ListView* list = Make<ListView>("Map List");
    list->itemContainer = Rect("Content", list->transform());
    list->itemPrefab = ButtonTemplate();
    return list;
  }
  static std::vector<std::string> Names(const ListView& list) {
    std::vector<std::string> out;
    for (Button* b : list.Items()) out.push_back(b->gameObject()->name());
    return out;
  }
};

TEST_F(ListViewsTest, AddNamesLabelsAndClicksTheNewButton) {
  ListView* list = List();
  int clicks = 0;
  Button* b = list->Add("Harbour Night", [&] { ++clicks; });
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject()->name(), "Harbour Night");
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // The label is the child named "Text", not the first text of the item.
  EXPECT_EQ(b->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "Harbour Night");
  EXPECT_EQ(b->transform()->Find("Icon caption")->gameObject()->GetComponent<Text>()->text(), "");
  b->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(list->Add("No action"), nullptr);
  EXPECT_EQ(list->Count(), 2);
}

TEST_F(ListViewsTest, ClearThenRefillInOneFrameListsOnlyTheNewItems) {
  ListView* list = List();
  list->Add("Old A");
  list->Add("Old B");
  list->Clear();
  list->Add("New");
  EXPECT_EQ(Names(*list), std::vector<std::string>{"New"});
  Step(1);
  EXPECT_EQ(list->itemContainer->childCount(), 1);
}

TEST_F(ListViewsTest, SortItemsIsStableByDescendingPriorityAndKeepsActiveFlags) {
  ListView* list = List();
  const std::vector<std::pair<std::string, float>> items = {{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}, {"e", 2}};
  for (auto& [n, p] : items) list->Add(n);
  list->Items()[2]->gameObject()->SetActive(false);  // "c", hidden by a filter
  auto priority = [&](Button* b) {
    for (auto& [n, p] : items)
      if (n == b->gameObject()->name()) return p;
    return 0.0f;
  };
  list->SortItems(priority);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
  EXPECT_FALSE(list->Items()[4]->gameObject()->activeSelf());
  EXPECT_TRUE(list->Items()[0]->gameObject()->activeSelf());
  // Sorting a sorted list changes nothing.
  list->SortItems(priority);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
}

TEST_F(ListViewsTest, ToggleListReportsOnlyTurningOnAndKeepsItsGroupExclusive) {
  ListViewToggle* list = Make<ListViewToggle>("Layers");
  list->itemContainer = Rect("Content", list->transform());
  list->itemPrefab = ToggleTemplate();  // the template itself is on
  list->group = list->gameObject()->AddComponent<ToggleGroup>();
  std::vector<std::string> selected;
  Toggle* grass = list->Add("Grass", [&] { selected.push_back("Grass"); });
  Toggle* rock = list->Add("Rock", [&] { selected.push_back("Rock"); });
  ASSERT_NE(grass, nullptr);
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(grass->isOn());
  EXPECT_FALSE(rock->isOn());
  EXPECT_EQ(grass->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "Grass");
  grass->SetIsOn(true);
  rock->SetIsOn(true);
  EXPECT_EQ(selected, (std::vector<std::string>{"Grass", "Rock"}));
  EXPECT_FALSE(grass->isOn());  // the group turned it off, which reports nothing
  rock->SetIsOn(true);          // already on
  EXPECT_EQ(selected.size(), 2u);
}

class TreeViewTest : public test::PanelTest {};

TEST_F(TreeViewTest, ItemsGrowFromTheSelfReferringTemplateAtEveryLevel) {
  TreeView* root = TreeRoot();
  TreeView* templ = root->itemPrefab.get();
  TreeView* prefabs = root->Add("Prefabs");
  ASSERT_NE(prefabs, nullptr);
  EXPECT_EQ(prefabs->itemPrefab.get(), templ);
  EXPECT_EQ(prefabs->GetParent(), root);
  TreeView* tree = prefabs->Add("Tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->itemPrefab.get(), templ);
  EXPECT_EQ(tree->GetParent(), prefabs);
  EXPECT_EQ(TreeView::ItemPath(tree), "Prefabs/Tree/");
  EXPECT_EQ(TreeView::ItemPath(prefabs), "Prefabs/");
  EXPECT_EQ(root->GetAllItems(), (std::vector<TreeView*>{prefabs, tree}));
}

TEST_F(TreeViewTest, LabelsAndExpandArrowFollowTheItemsLook) {
  TreeView* root = TreeRoot();
  TreeView* group = root->Add("Walls");
  TreeView* leaf = group->Add("Wall");
  // A plain item shows its text, no arrow.
  EXPECT_TRUE(leaf->itemText->gameObject()->activeSelf());
  EXPECT_FALSE(leaf->categoryText->gameObject()->activeSelf());
  EXPECT_FALSE(leaf->expandButton->gameObject()->activeSelf());
  EXPECT_EQ(leaf->itemText->text(), "Wall");
  // An item with children is a category: upper-case text with the child count, and an arrow.
  group->Add("Gate");
  EXPECT_FALSE(group->itemText->gameObject()->activeSelf());
  EXPECT_TRUE(group->categoryText->gameObject()->activeSelf());
  EXPECT_EQ(group->categoryText->text(), "WALLS (2)");
  EXPECT_EQ(group->expandButton->transform()->localScale(), Vector3(1, 1, 1));
  group->expandButton->Press();  // the arrow toggles
  EXPECT_FALSE(group->IsExpanded());
  EXPECT_EQ(group->expandButton->transform()->localScale(), Vector3(1, -1, 1));
  group->Toggle();
  EXPECT_TRUE(group->IsExpanded());
  // A category without children keeps its look.
  TreeView* empty = root->Add("Game Objects");
  empty->RenderAsCategory();
  EXPECT_TRUE(empty->categoryText->gameObject()->activeSelf());
  EXPECT_EQ(empty->categoryText->text(), "GAME OBJECTS (0)");
  // Remove takes direct children only.
  group->Remove(leaf);
  root->Remove(group->GetAllItems().front());  // not root's child: left alone
  EXPECT_EQ(group->categoryText->text(), "WALLS (1)");
  group->Clear();
  EXPECT_EQ(group->ChildCount(), 0);
  EXPECT_TRUE(group->itemText->gameObject()->activeSelf());
}

TEST_F(TreeViewTest, LayoutRunsTenFramesAfterTheLastChangeThenFreezes) {
  TreeView* root = TreeRoot();
  TreeView* item = root->Add("Prefabs");
  auto* rootGroup = root->itemContainer->gameObject()->GetComponent<VerticalLayoutGroup>();
  auto* innerGroup = item->itemContainer->gameObject()->GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(root->layoutCountdown, TreeView::LAYOUT_FRAMES);
  EXPECT_EQ(item->layoutCountdown, 0);  // kept on the root
  Step(9);
  EXPECT_TRUE(rootGroup->enabled());
  EXPECT_TRUE(root->sizeFitter->enabled());
  Step(1);
  EXPECT_FALSE(rootGroup->enabled());
  EXPECT_FALSE(innerGroup->enabled());
  EXPECT_FALSE(root->sizeFitter->enabled());
  item->SetText("Placed");  // a change anywhere below wakes the root's layout
  EXPECT_TRUE(rootGroup->enabled());
  EXPECT_TRUE(innerGroup->enabled());
  EXPECT_EQ(root->layoutCountdown, TreeView::LAYOUT_FRAMES);
}

}  // namespace
}  // namespace fp
