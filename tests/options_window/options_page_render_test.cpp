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
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "player/keel_input.h"
#include "player/keel_input_binder.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Used for both the GL surface and the canvas size, so a canvas position is also a pixel position
// and needs no scaling.
constexpr int W = 960, H = 540;

class OptionsPageRender : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    PlayerPrefs::Reload();
    // Opened before the camera and event system are made, so a machine without a context stops
    // here with the device's error as the reason.
    if (!GraphicsDevice::OpenOffscreen(W, H))
      FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // An even grey has equal red and blue, so the blue of a check mark stands out against it in
    // the pixel tests.
    cam->backgroundColor = Color(0.3f, 0.3f, 0.3f, 1.0f);
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override {
    GraphicsDevice::Close();
    // The canvas size is static and outlives the test, so it is put back for the tests that run
    // after this one.
    Canvas::SetScreenSize({1920, 1080});
    test::EngineTest::TearDown();
  }
  static Vector2 Centre(Component* c) {
    // Corners 0 and 2 are diagonal opposites, so their average is the middle. The cast needs a
    // component on a UI object, whose transform is a RectTransform.
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
  Color32 PixelAt(Vector2 p) {
    int w = 0, h = 0;
    auto px = ScreenCapture::ReadScreen(w, h);
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    // Pixels are stored row by row: (10, 2) in a 960 wide image is index 2 * 960 + 10 = 1930. The
    // point must lie inside the window, as the index is not checked.
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
  void Click(Vector2 p) {
    // The click is only queued here; the Step lets the event system deliver it, so callers can
    // check its effect on return.
    es->queue().Click(p);
    Step();
  }
  EventSystem* es = nullptr;
};

OptionToggle* FindToggle(OptionToggle::Id id) {
  // Options::instance must exist. Empty references in the widget list are skipped, and null is
  // returned when no widget has the id.
  for (OptionToggle* t : Options::instance->toggleWidgets | std::views::transform([](auto& r) { return r.get(); }))
    if (t && t->id == id) return t;
  return nullptr;
}

TEST_F(OptionsPageRender, ToggleShowsTheStoredValueAndSavingStoresTheClick) {
  // Stored before the page is built, because the toggle takes its value from the store when it
  // loads.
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
  // Click has already run one frame; another is run so that the pixels read below show the new
  // state.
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
  // Reads the store again from its file, so the 0 below shows that the save reached the disk and
  // not just memory.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt(OptionToggle::KeyFor(OptionToggle::Id::Hitmarkers), -1), 0);
}

Button* FindButton(const std::string& name) {
  // Matches on the object name, so the tab and Save buttons have to keep the names used by the
  // test.
  for (Button* b : Options::instance->GetComponentsInChildren<Button>(true))
    if (b->gameObject()->name() == name) return b;
  return nullptr;
}

KeelInputBinder* FindBinder(KeelInput::KeyBinds action) {
  for (const Ref<KeelInputBinder>& b : Options::instance->binderWidgets)
    if (b && b->input == action) return b.get();
  return nullptr;
}

// The i-th <Axis> element of the key bindings file (UTF-16 with ASCII content read as bytes).
std::string AxisElement(const std::string& path, int index) {
  std::string text;
  // ASCII text in UTF-16 has one zero byte per character, so dropping zeros leaves plain text; the
  // byte order mark falls out because its bytes are above 0x80.
  for (uint8_t c : File::ReadAllBytes(path))
    if (c != 0 && c < 0x80) text += static_cast<char>(c);
  size_t at = 0;
  for (int i = 0; i <= index; ++i) {
    at = text.find("<Axis>", at);
    if (at == std::string::npos) return {};
    // Steps past the current match so the next search finds the following element; index 2 takes
    // three searches. Too few elements give an empty string.
    if (i < index) ++at;
  }
  return text.substr(at, text.find("</Axis>", at) - at);
}

TEST_F(OptionsPageRender, RebindingFireOnTheInputTabIsSavedAndReadBack) {
  // Simulated input is shared between tests, and a key left over from another one could be taken
  // as the new binding.
  InputSimulator::Clear();
  OptionsPage::Build();
  Step(2);
  Options::Show();
  Step(2);
  Click(Centre(FindButton("Input Tab")));
  Step();
  KeelInputBinder* fire = FindBinder(KeelInput::KeyBinds::Fire);
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(fire->positiveButton, nullptr);
  EXPECT_EQ(fire->positiveLabel->text(), "Mouse0");
  EXPECT_EQ(Options::instance->binderWidgets.size(), static_cast<size_t>(KeelInput::KEY_BINDS_COUNT));

  // The first click only arms the widget: it shows the prompt and waits, and the next key pressed
  // becomes the binding.
  Click(Centre(fire->positiveButton.get()));
  EXPECT_TRUE(fire->waitingForInput);
  EXPECT_EQ(fire->positiveLabel->text(), KeelInputBinder::PRESS_PROMPT);
  InputSimulator::PressKey(KeyCode::K);
  Step();
  // K is released and a frame run, so it is not still held during the later clicks.
  InputSimulator::ReleaseKey(KeyCode::K);
  Step();
  EXPECT_FALSE(fire->waitingForInput);
  EXPECT_EQ(fire->positiveLabel->text(), "K");
  std::string shot = dataDir() + "/options_input.png";
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(shot));

  Click(Centre(FindButton("Save")));
  EXPECT_FALSE(Options::IsOpen());
  // Elements are looked up by position, so the file must list the axes in the order of the
  // KeyBinds enum.
  const std::string fireAxis = AxisElement(KeelInput::ConfigurationPath(), static_cast<int>(KeelInput::KeyBinds::Fire));
  EXPECT_NE(fireAxis.find("<posKeyCode>K</posKeyCode>"), std::string::npos) << fireAxis;

  // A fresh start reads the file back into the library and the widget.
  Object::Destroy(Options::instance->gameObject());
  Step();
  // Drops the bindings held in memory; without this K would still be there and the check would not
  // prove that the file was read.
  KeelInput::Reset();
  OptionsPage::Build();
  Step(2);
  EXPECT_EQ(KeelInput::GetInput(KeelInput::KeyBinds::Fire).posKeyCode, KeyCode::K);
  ASSERT_NE(FindBinder(KeelInput::KeyBinds::Fire), nullptr);
  EXPECT_EQ(FindBinder(KeelInput::KeyBinds::Fire)->positiveLabel->text(), "K");
}

}  // namespace
}  // namespace fp
