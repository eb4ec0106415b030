// The asset browser drawn offscreen: the preview pictures of the built-in templates are rendered
// by the preview camera and show the template over the camera's background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/asset_table.h"
#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/asset_preview_texture_renderer.h"
#include "editor/ui/list_item_picture.h"
#include "editor_browsers/list_fixture.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

// Wires up a browser and a preview camera by hand, lets frames run until the render jobs are gone,
// then reads each picture back and compares its pixels with this colour. The colour is the link
// between the two halves: the camera clears to it, and a pixel far enough from it counts as part
// of the template. Coverage, extent and the corner pixel together tell a framed template from a
// blank or badly scaled one.
const Color32 BACKGROUND{20, 40, 200, 255};

class AssetBrowserWindowTest : public test::OffscreenWindowTest {
 protected:
  AssetBrowserWindowTest() : OffscreenWindowTest(640, 360) {}
  void TearDown() override {
    AssetTable::SetInstance(nullptr);
    OffscreenWindowTest::TearDown();
  }
};

TEST_F(AssetBrowserWindowTest, PreviewPicturesShowTheTemplates) {
  AssetTable::SetInstance(nullptr);
  GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Editor UI");
  canvasObject->AddComponent<Canvas>();
  GameObject* root = GameObject::CreateWith<RectTransform>("Asset Browser");
  // The object stays inactive until its list view and renderer are assigned, so the browser wakes
  // with both in place.
  root->SetActive(false);
  root->transform()->SetParent(canvasObject->transform(), false);
  AssetBrowserUI* browser = root->AddComponent<AssetBrowserUI>();
  browser->assetListView = test::MakeList<ListView>(
      root, "Assets", test::ItemTemplate<Button>("Asset Item", Vector2(136, 160), true), Vector2(136, 160));
  GameObject* cam = GameObject::Create("Preview Camera");
  Camera* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->cullingMask = 1 << AssetPreviewTextureRenderer::PREVIEW_LAYER;
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color(BACKGROUND.r / 255.0f, BACKGROUND.g / 255.0f, BACKGROUND.b / 255.0f, 1.0f);
  c->farClipPlane = 1000.0f;
  AssetPreviewTextureRenderer* renderer = cam->AddComponent<AssetPreviewTextureRenderer>();
  renderer->camera = c;
  browser->previewRender = renderer;
  root->SetActive(true);
  browser->Show();
  Frames(60);
  // Rendering is spread over frames. Stopping here if jobs remain keeps the loop below from
  // judging pictures that are not rendered yet.
  ASSERT_TRUE(browser->renderJobs().empty());

  int checked = 0;
  for (const auto& entry : browser->entriesByName()) {
    if (!entry->asset.HasValue()) continue;
    RawImage* picture = ListItemPicture::Of(entry->listItem.get());
    ASSERT_NE(picture, nullptr);
    auto* texture = dynamic_cast<RenderTexture*>(picture->texture.get());
    ASSERT_NE(texture, nullptr) << entry->name;
    const std::vector<Color32> pixels = texture->ReadPixels();
    ASSERT_EQ(pixels.size(), 128u * 128u);
    // The bounds start inverted, so a picture with nothing drawn gives -1 - 128 + 1 = -128 and
    // fails the extent check.
    int drawn = 0, minX = 128, maxX = -1, minY = 128, maxY = -1;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const Color32& p = pixels[static_cast<size_t>(y * 128 + x)];
        // The channel differences are summed: (30, 50, 210) is off by 30 and still background,
        // (31, 50, 210) is off by 31 and counts as drawn.
        if (std::abs(p.r - BACKGROUND.r) + std::abs(p.g - BACKGROUND.g) + std::abs(p.b - BACKGROUND.b) <= 30) continue;
        ++drawn;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    if (const char* dir = std::getenv("FP_PREVIEW_DUMP")) WritePng(std::string(dir) + "/" + entry->name + ".png", 128, 128, pixels);
    EXPECT_GT(drawn, 128 * 128 / 50) << entry->name;
    // The camera frames the subject's larger extent with a tenth to spare on each side.
    EXPECT_GE(std::max(maxX - minX, maxY - minY) + 1, 100) << entry->name;
    // The corners stay background.
    EXPECT_EQ(pixels[0], BACKGROUND) << entry->name;
    ++checked;
  }
  // Entries without an asset are skipped above, so without this count the test could pass having
  // looked at no picture.
  EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace fp
