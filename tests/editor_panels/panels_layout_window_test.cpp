// The toolbar, the hierarchy and the dialogs as the editor window draws them, at 1280 x 720 and
// 1920 x 1080: the toolbar spans the top, the hierarchy runs down the left side below it and the
// properties sidebar down the right, none overlaps another, every toolbar caption fits its control
// and the save dialog opens inside the window.
#include <gtest/gtest.h>

#include <string>

#include "editor/meo_capture_point.h"
#include "editor/ui/hierarchy_sidebar_ui.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/properties_sidebar_ui.h"
#include "editor/ui/save_map_ui.h"
#include "editor/ui/tools_menu_ui.h"
#include "editor/ui/tree_view.h"
#include "editor/ui/window_frame.h"
#include "engine/math/rect.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

Rect WorldRect(const Component* c) {
  auto k = static_cast<const RectTransform*>(c->transform())->GetWorldCorners();
  return Rect(k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
         b.y < a.y + a.height - 0.5f;
}

class PanelsLayoutTest : public test::OffscreenWindowTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  PanelsLayoutTest() : OffscreenWindowTest(GetParam().first, GetParam().second) {}
};

TEST_P(PanelsLayoutTest, PanelsKeepTheirSidesAndTheToolbarCaptionsFit) {
  ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
  Frames(3);
  MapEditorUI* ui = MapEditorUI::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->toolsMenu, nullptr);
  ASSERT_NE(ui->hierarchySidebar, nullptr);
  MeoCapturePoint::Create(nullptr);
  MeoCapturePoint::Create(nullptr);
  ui->hierarchySidebar->Expand();
  ui->OnToolChanged(MapEditorUI::ToolSidebar::Properties);
  Frames(3);
  TreeView* objects = nullptr;
  for (TreeView* t : ui->hierarchySidebar->treeView->GetAllItems())
    if (t->GetText() == "Game Objects") objects = t;
  ASSERT_NE(objects, nullptr);
  objects->Expand();
  Frames(3);

  const float w = static_cast<float>(W), h = static_cast<float>(H);
  const Rect bar = WorldRect(ui->toolsMenu);
  const Rect left = WorldRect(ui->hierarchySidebar);
  const Rect right = WorldRect(ui->propertiesSidebar.get());
  EXPECT_FLOAT_EQ(bar.x, 0);
  EXPECT_FLOAT_EQ(bar.width, w);
  EXPECT_FLOAT_EQ(bar.y + bar.height, h);
  EXPECT_FLOAT_EQ(left.x, 0);
  EXPECT_FLOAT_EQ(left.y, 0);
  EXPECT_FALSE(Overlap(bar, left));
  EXPECT_FALSE(Overlap(bar, right));
  EXPECT_FALSE(Overlap(left, right));
  EXPECT_GT(w - left.width - right.width, w * 0.4f) << "the scene keeps the middle of the window";

  // The tree's rows are laid out one under another inside the sidebar.
  const std::vector<TreeView*> items = ui->hierarchySidebar->treeView->GetAllItems();
  ASSERT_EQ(items.size(), 3u);  // Prefabs, Game Objects, Capture Points (2)
  float lastTop = h;
  for (TreeView* item : items) {
    const Rect row = WorldRect(item->interactButton.get());
    EXPECT_GE(row.x, left.x) << item->GetText();
    EXPECT_LE(row.x + row.width, left.x + left.width + 0.5f) << item->GetText();
    EXPECT_LE(row.y + row.height, lastTop + 0.5f) << item->GetText();
    EXPECT_GE(row.height, 20.0f) << item->GetText();
    lastTop = row.y;
  }

  // Every caption fits inside its button or toggle.
  int controls = 0;
  for (Selectable* s : ui->toolsMenu->GetComponentsInChildren<Selectable>()) {
    const Text* caption = s->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(caption->preferredWidth(), WorldRect(s).width) << caption->text();
    EXPECT_GE(WorldRect(s).height, 24.0f);
    ++controls;
  }
  EXPECT_EQ(controls, 20);

  // The save dialog opens inside the window, over the scene.
  ui->ShowOnlySaveDialog();
  Frames(2);
  const Rect dialog = WorldRect(ui->saveMapWindow->GetFrame());
  EXPECT_GE(dialog.x, 0);
  EXPECT_LE(dialog.x + dialog.width, w);
  EXPECT_GE(dialog.y, 0);
  EXPECT_LE(dialog.y + dialog.height, h - bar.height);
  EXPECT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/editor_panels.png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelsLayoutTest, ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace fp
