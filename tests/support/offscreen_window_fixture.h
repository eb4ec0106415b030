#pragma once
// A game test in an offscreen window (1280 x 720 unless the test asks another size): the built-in content loaded, the scene catalogue
// registered, and clicks given to the event system as the pointer gives them. Skips (or fails, with
// FP_REQUIRE_GL set) where no offscreen OpenGL context can be made.

#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/render/render.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace fp::test {

class OffscreenWindowTest : public EngineTest {
 protected:
  static constexpr float STEP = 1.0f / 60.0f;
  explicit OffscreenWindowTest(int width = 1280, int height = 720) : W(width), H(height) {}
  const int W, H;

  void SetUp() override {
    EngineTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(W, H)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Screen::SetResolution(W, H, false);
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    BeforeContentLoads();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  // The engine's reset puts the input, the screen and the canvases' screen size back.
  void TearDown() override {
    GraphicsDevice::Close();
    EngineTest::TearDown();
  }
  // Settings a test needs in place before the content loads.
  virtual void BeforeContentLoads() {}

  static void Frames(int n) { Engine::RunFrames(n, STEP); }
  static Vector2 Centre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
  // A left click at the widget's centre, through the event system, then two frames.
  void Click(Component* widget) {
    ASSERT_NE(widget, nullptr);
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr) << "the manager object brings the event system";
    es->queue().Click(Centre(widget));
    Frames(2);
  }
};

}  // namespace fp::test
