// The canvases and the debug overlay drawn by the OpenGL device in an offscreen context
// (SDL_VIDEODRIVER=offscreen in ctest); the GL cases skip with the reason where no context can
// be made. The conversion of draw lists to overlay triangles is also checked headless.
#include <gtest/gtest.h>

#include "engine/imgui/debug_gui.h"
#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/render/screen_overlay.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_overlay.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

constexpr int W = 160, H = 120;
const Color BACKGROUND(0.1f, 0.1f, 0.1f, 1.0f);

Canvas* MakeCanvas() {
  GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
  return go->AddComponent<Canvas>();
}

// A rect with its lower-left corner at `pos` (screen pixels) under the canvas.
template <class G>
G* MakeGraphic(Canvas* c, const char* name, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(c->transform(), false);
  rt->SetAnchors(Vector2::zero(), Vector2::zero());
  rt->SetPivot(Vector2::zero());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go->AddComponent<G>();
}

class UiRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(W, H))
      FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    auto* camGo = GameObject::Create("cam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = BACKGROUND;
  }
  void TearDown() override {
    DebugGui::Disable();
    GraphicsDevice::Close();
    Canvas::SetScreenSize({1920, 1080});
    test::EngineTest::TearDown();
  }
  std::vector<Color32> Frame() {
    Step();
    int w = 0, h = 0;
    auto px = ScreenCapture::ReadScreen(w, h);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    return px;
  }
  static Color32 At(const std::vector<Color32>& px, int x, int y) {
    return px[static_cast<size_t>(y) * W + static_cast<size_t>(x)];
  }
  // Pixels in [x0, x1) x [y0, y1) that differ from the background.
  static int Marked(const std::vector<Color32>& px, int x0, int y0, int x1, int y1) {
    const Color32 bg(BACKGROUND);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color32 c = At(px, x, y);
        if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 30) ++n;
      }
    return n;
  }
};

void ExpectColor(const Color32& got, const Color32& want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 3) << where;
  EXPECT_NEAR(got.g, want.g, 3) << where;
  EXPECT_NEAR(got.b, want.b, 3) << where;
}

TEST_F(UiRenderTest, ImageCentreHasItsColourAndTextAreaHasGlyphPixels) {
  Canvas* c = MakeCanvas();
  auto* img = MakeGraphic<Image>(c, "Image", {10, 10}, {60, 40});
  const Color orange(0.9f, 0.5f, 0.1f, 1.0f);
  img->SetColor(orange);
  auto* text = MakeGraphic<Text>(c, "Text", {80, 60}, {80, 40});
  text->fontSize = 24;
  text->SetColor(Color::white());
  text->SetText("Hi 队");
  auto px = Frame();
  ASSERT_FALSE(px.empty());
  ExpectColor(At(px, 40, 30), Color32(orange), "image centre");
  ExpectColor(At(px, 5, 5), Color32(BACKGROUND), "outside the image");
  if (Font::Default()->isFallback()) FP_SKIP_OR_FAIL("font " << Font::DEFAULT_FONT_PATH << " missing: no glyphs drawn");
  EXPECT_GT(Marked(px, 80, 60, 160, 100), 20) << "text area";
  EXPECT_EQ(Marked(px, 80, 10, 160, 50), 0) << "below the text";
}

TEST_F(UiRenderTest, SpriteTextureTintAlphaAndClipping) {
  Canvas* c = MakeCanvas();
  auto tex = Texture2D::Create(2, 2);
  tex->SetPixels32(std::vector<Color32>(4, Color32(40, 200, 80, 255)));
  tex->Apply();
  auto* sprite = MakeGraphic<Image>(c, "Sprite", {0, 0}, {80, 120});
  sprite->sprite = Sprite::Create(tex, Rect(0, 0, 2, 2));
  // Half-transparent white over the right half blends with the background.
  auto* veil = MakeGraphic<Image>(c, "Veil", {80, 0}, {80, 120});
  veil->SetColor(Color(1, 1, 1, 0.5f));
  auto px = Frame();
  ASSERT_FALSE(px.empty());
  ExpectColor(At(px, 40, 60), Color32(40, 200, 80, 255), "sprite texture");
  Color half = Color::Lerp(BACKGROUND, Color::white(), 0.5f);
  ExpectColor(At(px, 120, 60), Color32(half), "alpha-blended veil");
  // The draw list's clip rect becomes a scissor: only the clipped part of the quad is drawn.
  std::vector<CanvasDrawList> lists(1);
  UiQuad q;
  q.position = {Vector3(0, 0, 0), Vector3(0, 120, 0), Vector3(160, 120, 0), Vector3(160, 0, 0)};
  q.color = Color::red();
  q.clipped = true;
  q.clipRect = Rect(0, 0, 40, 120);
  lists[0].quads.push_back(q);
  int id = ScreenOverlays::Add(OverlayStage::Ui, 10, [&](OverlayBatch& out) {
    AppendCanvasOverlay(lists, {W, H}, {W, H}, out);
  });
  px = Frame();
  ScreenOverlays::Remove(id);
  ExpectColor(At(px, 20, 60), Color32(Color::red()), "inside the clip");
  ExpectColor(At(px, 40, 60), Color32(40, 200, 80, 255), "outside the clip");
}

class OverlayWindow : public MonoBehaviour {
 public:
  void OnGUI() override {
    // Overlay pixels: origin top-left. Covers the top-left quarter of the screen.
    if (DebugGui::BeginWindow("Stats", Rect(0, 0, W / 2, H / 2))) DebugGui::Text("fps 60");
    DebugGui::EndWindow();
  }
};

TEST_F(UiRenderTest, DebugOverlayDrawsOverTheCanvasAndIntoScreenshots) {
  Canvas* c = MakeCanvas();
  auto* img = MakeGraphic<Image>(c, "Full", {0, 0}, {W, H});
  const Color blue(0.1f, 0.2f, 0.9f, 1.0f);
  img->SetColor(blue);
  DebugGui::Enable();
  DebugGui::SetDisplaySize({W, H});
  GameObject::Create("gui")->AddComponent<OverlayWindow>();
  Step();
  auto px = Frame();
  ASSERT_FALSE(px.empty());
  ExpectColor(At(px, 120, 30), Color32(blue), "canvas outside the window");
  // The window (top-left quarter, rows near the top) hides the canvas below it.
  int covered = 0;
  for (int y = H / 2 + 5; y < H - 5; ++y)
    for (int x = 5; x < W / 2 - 5; ++x) covered += At(px, x, y) == Color32(blue) ? 0 : 1;
  EXPECT_GT(covered, (W / 2 - 10) * (H / 2 - 10) * 9 / 10);
  EXPECT_GT(ScreenOverlays::lastCommandCount(), 1);
}

TEST(CanvasOverlayTest, QuadsBecomeScaledTrianglesWithOneCommandPerTextureRun) {
  // No GL here: just the conversion.
  auto tex = Texture2D::Create(1, 1);
  std::vector<CanvasDrawList> lists(2);
  auto quad = [](float x, UiTextureKind kind, const Texture* t) {
    UiQuad q;
    q.position = {Vector3(x, 0, 0), Vector3(x, 10, 0), Vector3(x + 10, 10, 0), Vector3(x + 10, 0, 0)};
    q.kind = kind;
    q.texture = t;
    return q;
  };
  lists[0].quads = {quad(0, UiTextureKind::None, nullptr), quad(10, UiTextureKind::None, nullptr),
                    quad(20, UiTextureKind::Texture, tex.get())};
  lists[1].quads = {quad(30, UiTextureKind::Texture, tex.get()), quad(40, UiTextureKind::FontAtlas, nullptr)};
  lists[1].quads[0].clipped = true;
  lists[1].quads[0].clipRect = Rect(0, 0, 50, 50);
  OverlayBatch out;
  AppendCanvasOverlay(lists, {100, 100}, {200, 50}, out);
  // The atlas quad without an atlas is dropped; the clipped quad starts its own command.
  ASSERT_EQ(out.vertices.size(), 16u);
  ASSERT_EQ(out.commands.size(), 3u);
  EXPECT_EQ(out.commands[0].indexCount, 12u);
  EXPECT_EQ(out.commands[0].texture, nullptr);
  EXPECT_EQ(out.commands[1].texture, tex.get());
  EXPECT_TRUE(out.commands[2].clipped);
  EXPECT_EQ(out.commands[2].clipRect, Rect(0, 0, 100, 25));
  EXPECT_EQ(out.vertices[2].position, Vector2(20, 5));
  const std::vector<uint32_t> firstQuad{0, 1, 2, 0, 2, 3};
  EXPECT_EQ(std::vector<uint32_t>(out.indices.begin(), out.indices.begin() + 6), firstQuad);
}

}  // namespace
}  // namespace fp
