// Renders with the OpenGL device in an offscreen context (SDL_VIDEODRIVER=offscreen in ctest).
// Where no GL context can be made, the cases skip with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Opens a 160 x 120 offscreen device for each test and builds the scene the tests share.
class GlRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // GoogleTest skips the test body after a skip or fatal failure here but still runs TearDown,
    // so Close is also called when no device was opened.
    if (!GraphicsDevice::OpenOffscreen(160, 120))
      FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  }
  void TearDown() override {
    // The device closes first and the engine after it, the reverse of the set-up.
    GraphicsDevice::Close();
    test::EngineTest::TearDown();
  }
  // The camera at z = -3 faces the unit cube's front at z = -0.5, a distance of 2.5. At 60 degrees
  // half the view is about 1.44 high, so the face reaches roughly 21 pixels from the centre and
  // leaves the corners to the background. The unlit material shows its colour without any light.
  Camera* MakeScene(const Color& cubeColor, const Color& background) {
    auto* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({0, 0, -3});
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Unlit(cubeColor));
    return cam;
  }
};

// Allows 2 steps out of 255 for rounding: 0.1 becomes 25.5, which may go either way. Alpha is not
// compared.
void ExpectColor(const Color32& got, const Color32& want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 2) << where;
  EXPECT_NEAR(got.g, want.g, 2) << where;
  EXPECT_NEAR(got.b, want.b, 2) << where;
}

TEST_F(GlRenderTest, UnitCubeCentreHasCubeColourCornerHasBackground) {
  const Color red(0.8f, 0.1f, 0.1f, 1.0f), grey(0.5f, 0.5f, 0.5f, 1.0f);
  MakeScene(red, grey);
  Step();
  int w = 0, h = 0;
  auto px = ScreenCapture::ReadScreen(w, h);
  ASSERT_EQ(w, 160);
  ASSERT_EQ(h, 120);
  // Pixels are stored row by row from the bottom left, so the centre is 60 * 160 + 80 = 9680.
  ExpectColor(px[static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)], Color32(red), "centre");
  ExpectColor(px[0], Color32(grey), "bottom-left corner");
  ExpectColor(px.back(), Color32(grey), "top-right corner");
}

TEST_F(GlRenderTest, RenderTextureReadsBackTheSame) {
  const Color blue(0.1f, 0.2f, 0.9f, 1.0f), grey(0.5f, 0.5f, 0.5f, 1.0f);
  Camera* cam = MakeScene(blue, grey);
  auto rt = RenderTexture::Create(64, 48);
  cam->SetTargetTexture(rt);
  // Keeps the camera out of normal frames; the explicit Render() below is what fills the texture.
  cam->SetEnabled(false);
  cam->Render();
  auto px = rt->ReadPixels();
  ASSERT_EQ(px.size(), 64u * 48u);
  ExpectColor(px[24 * 64 + 32], Color32(blue), "centre");
  ExpectColor(px[0], Color32(grey), "corner");
  // The same through Texture2D::ReadPixels from the active render texture.
  RenderTexture::SetActive(rt.get());
  Texture2D copy(64, 48);
  copy.ReadPixels(Rect(0, 0, 64, 48), 0, 0);
  RenderTexture::SetActive(nullptr);
  ExpectColor(Color32(copy.GetPixel(32, 24)), Color32(blue), "copied centre");
  ExpectColor(Color32(copy.GetPixel(63, 47)), Color32(grey), "copied corner");
}

TEST_F(GlRenderTest, LitCubeIsShadedAndScreenshotIsWritten) {
  MakeScene(Color::white(), Color::gray());
  // MakeScene returns just the camera, so the cube is looked up by its default name.
  auto* cube = GameObject::Find("Cube");
  cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Color::white()));
  cube->transform()->SetEulerAngles({30, 45, 0});
  auto* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->type = LightType::Directional;
  test::TempDir dir;
  // This is a request; the file is written during the following Step, so it must come before it.
  ScreenCapture::CaptureScreenshot((std::filesystem::path(dir.path()) / "shot.png").string());
  Step();
  std::ifstream f(std::filesystem::path(dir.path()) / "shot.png", std::ios::binary);
  ASSERT_TRUE(f.good());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The 1 x 1 size is a placeholder: LoadImage resizes the texture to the picture, as the width
  // check confirms.
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(bytes));
  EXPECT_EQ(back.width(), 160);
  Color c = back.GetPixel(80, 60);
  EXPECT_GT(c.r, 0.2f) << "lit face is not black";
  EXPECT_NEAR(back.GetPixel(0, 0).r, 0.5f, 0.02f) << "background";
}

}  // namespace
}  // namespace fp
