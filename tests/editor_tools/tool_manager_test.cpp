// The tool manager: start-up, switching, the tool-change and orientation events, and what the
// controller asks of it.
#include <gtest/gtest.h>

#include "tools_fixture.h"

namespace fp {
namespace {

using test::ToolsTest;

// The tests use the started tool manager the fixture provides, read its state directly, and count
// the events it raises. The fixture attaches its tool-change counter before the first step, so the
// start-up switch is already in the count. The cases share one rule: a tool switch or an
// orientation set raises an event only when it changes something. The last one follows the
// selection from the editor into the neutral tool.
TEST_F(ToolsTest, StartsWithTheNeutralToolOnItsOwnChildAndServesTheController) {
  ASSERT_TRUE(tools->noopTool);
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Noop);
  EXPECT_TRUE(tools->IsCurrent<NoopTool>());
  EXPECT_TRUE(tools->IsCurrent<IShowPropertiesSidebarUI>());
  EXPECT_FALSE(tools->IsCurrent<IShowTerrainSidebar>());
  EXPECT_EQ(tools->noopTool->gameObject()->name(), "NoopTool");
  EXPECT_EQ(tools->noopTool->transform()->parent(), tools->transform());
  EXPECT_TRUE(tools->noopTool->enabled());
  EXPECT_EQ(toolChanges, 1) << "the start-up switch to the neutral tool";
  EXPECT_EQ(editor->tools, static_cast<IEditorTools*>(tools.get()));
  EXPECT_EQ(MeTools::Instance(), tools.get());
}

TEST_F(ToolsTest, SwitchingToTheCurrentToolRaisesNothing) {
  // The count is already 1 from start-up, so the test compares against a baseline instead of zero.
  const int before = toolChanges;
  tools->SwitchToNoopTool();
  tools->SwitchTo(ToolKind::Noop);
  EXPECT_EQ(toolChanges, before);
}

TEST_F(ToolsTest, OrientationChangesOnlyWhenTheValueDiffers) {
  int changes = 0;
  tools->onOrientationChanged.AddListener([&] { ++changes; });
  EXPECT_EQ(tools->GetOrientation(), MeTools::Orientation::Global);
  tools->SetOrientation(MeTools::Orientation::Global);
  EXPECT_EQ(changes, 0);
  tools->SetOrientation(MeTools::Orientation::WithSelection);
  tools->SetOrientation(MeTools::Orientation::WithSelection);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tools->GetOrientation(), MeTools::Orientation::WithSelection);
}

TEST_F(ToolsTest, TheNeutralToolsSelectionFollowsTheEditorsWhileItIsCurrent) {
  SelectableObject* box = MakeBox("Box", Vector3(0, 1, 0));
  editor->SelectSingle(box);
  // No step comes between selecting and this check, so the selection has to reach the tool within
  // the call.
  EXPECT_TRUE(tools->noopTool->GetSelection().Contains(box));
  Object::Destroy(box->gameObject());
  Step(2);
  EXPECT_TRUE(tools->noopTool->GetSelection().Empty()) << "a gone object leaves the tool's copy";
}

}  // namespace
}  // namespace fp
