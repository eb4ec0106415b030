// The bridge from Input to the UI event system, driven by InputSimulator headless.
#include <gtest/gtest.h>

#include "engine/ui/input_ui_source.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Records what the event system sends it.
class Recorder : public MonoBehaviour, public IPointerClickHandler, public IScrollHandler, public IKeyboardHandler {
 public:
  int clicks = 0;
  // Sum of the deltas received, so a wheel event delivered twice would show as a doubled value.
  Vector2 scroll;
  std::vector<UiKeyEvent> keys;
  std::string text;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  void OnScroll(PointerEventData& e) override { scroll += e.scrollDelta; }
  void OnKey(const UiKeyEvent& k) override { keys.push_back(k); }
  void OnTextInput(std::string_view utf8) override { text += utf8; }
};

// Polls the source again after the event system did in the same frame.
class SecondPoller : public MonoBehaviour {
 public:
  // Borrowed from the fixture, and the same source the event system polls.
  InputUiSource* source = nullptr;
  size_t events = 0;
  void LateUpdate() override {
    // A fresh list, so what is counted is exactly what this second poll added.
    std::vector<UiInputEvent> out;
    source->Poll(out);
    events += out.size();
  }
};

// Simulated mouse and keyboard state passes through InputUiSource to the event system and on to a
// Recorder on one target rect. The simulator takes window pixels while the target is laid out in
// canvas pixels, so positions must be scaled on the way.
class InputUiSourceTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The canvases' screen is 1.5 times the window's 1280 x 720.
    Screen::SetResolution(1280, 720, false);
    Canvas::SetScreenSize({1920, 1080});
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    es->SetInputSource(&source);
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    GameObject* go = GameObject::CreateWith<RectTransform>("Target");
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(canvasGo->transform(), false);
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot(Vector2::zero());
    rt->SetSizeDelta({300, 300});
    rt->SetAnchoredPosition({900, 0});  // canvas x 900..1200 = window x 600..800
    // The recorder draws nothing; the image is what the raycaster can hit on this object.
    go->AddComponent<Image>();
    rec = go->AddComponent<Recorder>();
  }
  void TearDown() override {
    // Detached first, while the event system can still be reached through es, so that it keeps no
    // pointer to the fixture's source.
    es->SetInputSource(nullptr);
    test::EngineTest::TearDown();
  }
  // Press and release fall in separate frames, so the source sees the button go down in one poll
  // and up in a later one.
  void Click(Vector2 windowPoint) {
    InputSimulator::SetMousePosition(windowPoint);
    InputSimulator::PressMouseButton(0);
    Step();
    InputSimulator::ReleaseMouseButton(0);
    Step();
  }

  // Owned by the fixture; the event system is given its address.
  InputUiSource source;
  EventSystem* es = nullptr;
  Recorder* rec = nullptr;
};

TEST_F(InputUiSourceTest, ClicksAndWheelReachTheObjectUnderTheScaledPointer) {
  Click({700, 100});  // canvas (1050, 150): on the target
  EXPECT_EQ(rec->clicks, 1);
  Click({1000, 100});  // canvas (1500, 150): right of it, though on it were the pixels not scaled
  EXPECT_EQ(rec->clicks, 1);
  InputSimulator::SetMousePosition({700, 100});
  InputSimulator::Scroll({0, 2});
  Step();
  // Only the pointer position is scaled by 1.5; the wheel delta arrives as it was sent.
  EXPECT_EQ(rec->scroll, Vector2(0, 2));
}

TEST_F(InputUiSourceTest, ALockedCursorClicksNoWidgetUntilItIsFreedAgain) {
  Cursor::SetLockState(CursorLockMode::Locked);
  Click({700, 100});
  EXPECT_EQ(rec->clicks, 0) << "the locked cursor fires the weapon, not the widget under its frozen point";
  Cursor::SetLockState(CursorLockMode::None);
  // The same point as before, so the missing click above was due to the lock and not to the
  // position.
  Click({700, 100});
  EXPECT_EQ(rec->clicks, 1);
}

TEST_F(InputUiSourceTest, KeysWithModifiersAndTextGoToTheSelectedObjectOncePerFrame) {
  // Keys and text go to the selected object, so no click is needed first.
  es->SetSelectedGameObject(rec->gameObject());
  auto* second = GameObject::Create("second")->AddComponent<SecondPoller>();
  second->source = &source;
  InputSimulator::PressKey(KeyCode::LeftShift);
  InputSimulator::PressKey(KeyCode::LeftArrow);
  InputSimulator::TypeText("红a");
  Step();
  InputSimulator::ReleaseKey(KeyCode::LeftShift);
  InputSimulator::ReleaseKey(KeyCode::LeftArrow);
  InputSimulator::PressKey(KeyCode::LeftControl);
  InputSimulator::PressKey(KeyCode::A);
  Step();
  // Two arrows or letters were pressed, and two events arrive: the modifiers show up as flags, not
  // as keys of their own, and releases add nothing.
  ASSERT_EQ(rec->keys.size(), 2u);
  EXPECT_EQ(rec->keys[0].key, UiKey::Left);
  EXPECT_TRUE(rec->keys[0].shift);
  EXPECT_FALSE(rec->keys[0].ctrl);
  EXPECT_EQ(rec->keys[1].key, UiKey::A);
  EXPECT_TRUE(rec->keys[1].ctrl);
  EXPECT_EQ(rec->text, "红a");
  EXPECT_EQ(second->events, 0u) << "a second poll in the same frame adds nothing";
}

}  // namespace
}  // namespace fp
