// The editor with a level open, drawn offscreen: the interface's side panels and bars stay clear
// of each other and of the middle of the screen, where the level shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/scene_constructor.h"
#include "editor/ui/map_editor_ui.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "support/offscreen_window_fixture.h"

namespace fp::test {
namespace {

// Checks the editor's layout at two window sizes, first from the rectangles of the shown panels
// and then from the pixels of the drawn frame. The fixture opens a window of the parameter's size.
// The test copies a level into the data directory, passes through the main menu and the loading
// screen, and waits until both the editor scene and its interface are there. The gathered
// rectangles then serve the bounds and overlap checks, and one middle rectangle serves both those
// and the pixel samples.
const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

struct EditorWindowCase {
  int width, height;
};

class EditorWindowTest : public OffscreenWindowTest, public ::testing::WithParamInterface<EditorWindowCase> {
 protected:
  EditorWindowTest() : OffscreenWindowTest(GetParam().width, GetParam().height) {}
  // Gives an empty string while no scene is active, so the waiting loops can compare names from
  // the first frame on.
  static std::string Active() { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }
  // Half a pixel of slack lets neighbours share an edge. If a ends at x 300, b starting at 300 is
  // clear (300 < 299.5 is false), while b starting at 299 overlaps.
  static bool Overlap(const fp::Rect& a, const fp::Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f && b.yMin() < a.yMax() - 0.5f;
  }
};

TEST_P(EditorWindowTest, TheLevelOpensWithItsPanelsApartAndTheSceneInTheMiddle) {
  std::filesystem::create_directories(MapDescriptor::DATA_PATH());
  const std::string mine = MapDescriptor::DATA_PATH() + "/Small Level.dmld";
  // copy_file neither creates directories nor replaces an existing target without being told to,
  // so the directory comes first and the name must still be free.
  std::filesystem::copy_file(LEVEL, mine);
  SceneManager::LoadScene(0);
  // The cap on frames turns a menu that never loads into a failed assertion instead of an endless
  // loop.
  for (int i = 0; i < 300 && Active() != "MainMenu"; ++i) Frames(1);
  ASSERT_EQ(Active(), "MainMenu");
  SceneConstructor::GotoLoadingScreen(mine, SceneConstructor::Mode::Edit, false);
  for (int i = 0; i < 1500 && !(Active() == "MapEditor" && MapEditorUI::Instance()); ++i) Frames(1);
  ASSERT_EQ(Active(), "MapEditor");
  MapEditorUI* root = MapEditorUI::Instance();
  ASSERT_NE(root, nullptr);
  Frames(30);

  // The panels: every shown sidebar and bar directly under the interface root.
  std::vector<std::pair<std::string, fp::Rect>> panels;
  Transform* ui = root->transform();
  for (int i = 0; i < ui->childCount(); ++i) {
    GameObject* child = ui->GetChild(i)->gameObject();
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (!child->activeInHierarchy() || !rt) continue;
    // Rects that fill the root hold windows until they are framed; frames are hidden.
    if (rt->anchorMin() == Vector2(0, 0) && rt->anchorMax() == Vector2(1, 1)) continue;
    // A child with no graphic draws nothing, so it may lie over the scene or another panel.
    if (child->GetComponentsInChildren<Graphic>().empty()) continue;
    panels.emplace_back(child->name(), rt->worldRect());
  }
  std::vector<std::string> names;
  for (auto& p : panels) names.push_back(p.first);
  // Without one panel known to be in the list, the loop below would pass on an empty list.
  EXPECT_NE(std::find(names.begin(), names.end(), "Properties Sidebar"), names.end());
  const fp::Rect screen(0, 0, static_cast<float>(W), static_cast<float>(H));
  // At 1280 by 720 this starts at (448, 252) and measures 384 by 216.
  const fp::Rect middle(W * 0.35f, H * 0.35f, W * 0.3f, H * 0.3f);
  for (size_t a = 0; a < panels.size(); ++a) {
    const fp::Rect& r = panels[a].second;
    SCOPED_TRACE(panels[a].first);
    EXPECT_GE(r.xMin(), -0.5f);
    EXPECT_LE(r.xMax(), W + 0.5f);
    EXPECT_GE(r.yMin(), -0.5f);
    EXPECT_LE(r.yMax(), H + 0.5f);
    EXPECT_FALSE(Overlap(r, middle)) << "the middle of the screen is the scene's";
    // Starting at a + 1 compares each pair once and never a panel with itself.
    for (size_t b = a + 1; b < panels.size(); ++b)
      EXPECT_FALSE(Overlap(r, panels[b].second)) << panels[a].first << " and " << panels[b].first << " overlap";
  }
  (void)screen;

  // The picture: the properties panel's colour on the right, the level in the middle.
  int w = 0, h = 0;
  const std::vector<Color32> px = ScreenCapture::ReadScreen(w, h);
  ASSERT_EQ(w, W);
  ASSERT_EQ(h, H);
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/editor.png"));
  if (const char* keep = std::getenv("FP_KEEP_SHOTS"))
    ScreenCapture::WriteScreenshot(std::string(keep) + "/editor_" + std::to_string(W) + ".png");
  // Pixels lie row by row, so x and y must stay inside the w by h picture.
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; };
  auto isPanel = [](Color32 c) { return c.r < 45 && c.g < 50 && c.b < 60 && c.b >= c.r; };
  fp::Rect side = root->propertiesSidebar->GetComponent<RectTransform>()->worldRect();
  const int sx = static_cast<int>(side.xMin() + side.width * 0.5f), sy = static_cast<int>(side.yMin() + side.height * 0.2f);
  EXPECT_TRUE(isPanel(at(sx, sy))) << "the properties panel shows";
  int scenePixels = 0, panelPixels = 0;
  for (int y = static_cast<int>(middle.yMin()); y < static_cast<int>(middle.yMax()); y += 4)
    for (int x = static_cast<int>(middle.xMin()); x < static_cast<int>(middle.xMax()); x += 4) {
      if (isPanel(at(x, y))) ++panelPixels;
      else ++scenePixels;
    }
  // Every fourth pixel both ways gives about 96 * 54 = 5184 samples at 1280 by 720, of which at
  // most 1036 may look like panel.
  EXPECT_GT(scenePixels, panelPixels * 4) << "the level shows in the middle";
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorWindowTest, ::testing::Values(EditorWindowCase{1280, 720}, EditorWindowCase{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace fp::test
