// The options page drawn by the OpenGL device in an offscreen window (SDL_VIDEODRIVER=offscreen in
// ctest): a toggle shows its stored value, a click changes what it shows, and saving writes the
// new value to the preferences store. Skips with the reason where no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <ranges>

#include "core/option_toggle.h"
#include "core/options.h"
#include "core/options_page.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

constexpr int W = 960, H = 540;

class OptionsPageRender : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    PlayerPrefs::Reload();
    if (!GraphicsDevice::OpenOffscreen(W, H))
      FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.3f, 0.3f, 0.3f, 1.0f);
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override {
    GraphicsDevice::Close();
    Canvas::SetScreenSize({1920, 1080});
    test::EngineTest::TearDown();
  }
  static Vector2 Centre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
  Color32 PixelAt(Vector2 p) {
    int w = 0, h = 0;
    auto px = ScreenCapture::ReadScreen(w, h);
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
  void Click(Vector2 p) {
    es->queue().Click(p);
    Step();
  }
  EventSystem* es = nullptr;
};

OptionToggle* FindToggle(OptionToggle::Id id) {
  for (OptionToggle* t : Options::instance->toggleWidgets | std::views::transform([](auto& r) { return r.get(); }))
    if (t && t->id == id) return t;
  return nullptr;
}

TEST_F(OptionsPageRender, ToggleShowsTheStoredValueAndSavingStoresTheClick) {
  PlayerPrefs::SetInt(OptionToggle::KeyFor(OptionToggle::Id::Hitmarkers), 1);
  OptionsPage::Build();
  Step(2);
  Options::Show();
  Step(2);
  OptionToggle* option = FindToggle(OptionToggle::Id::Hitmarkers);
  ASSERT_NE(option, nullptr);
  Toggle* toggle = option->toggle.get();
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(toggle->isOn());
  Vector2 box = Centre(toggle);
  Color32 on = PixelAt(box);
  EXPECT_GT(on.b, on.r + 60) << "the check mark is drawn in the accent blue while on";

  Click(box);
  Step();
  EXPECT_FALSE(toggle->isOn());
  Color32 off = PixelAt(box);
  EXPECT_LT(off.b, on.b - 60) << "the check mark is gone once the toggle is off";

  std::string shot = dataDir() + "/options.png";
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);

  Button* save = nullptr;
  for (Button* b : Options::instance->GetComponentsInChildren<Button>())
    if (b->gameObject()->name() == "Save") save = b;
  ASSERT_NE(save, nullptr);
  Click(Centre(save));
  EXPECT_FALSE(Options::IsOpen());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt(OptionToggle::KeyFor(OptionToggle::Id::Hitmarkers), -1), 0);
}

}  // namespace
}  // namespace fp
