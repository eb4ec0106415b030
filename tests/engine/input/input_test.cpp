/*
 * Each input test queues simulated events, advances the engine with Step, and then reads the
 * result through the static Input queries. Queued events change nothing until the next frame, so a
 * check made before Step still sees the old state. Down and up edges, mouse motion and wheel
 * movement last a single frame, while held keys and the pointer position persist. The key name
 * test at the end uses no engine and checks name lookup and parsing directly.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class InputTest : public test::EngineTest {};

TEST_F(InputTest, KeyIsDownForOneFrameAndHeldUntilReleased) {
  InputSimulator::PressKey(KeyCode::Space);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "an event takes effect at the next frame";
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  // The key stays pressed without further events, so held must remain true while the down edge is
  // gone from the second frame on.
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "frame " << i;
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "frame " << i;
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
  }
  InputSimulator::ReleaseKey(KeyCode::Space);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::anyKey());
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// A component reading input in Update sees the same frame's state.
struct KeyWatcher : MonoBehaviour {
  // Each query returns a bool that is added as 0 or 1, so the counters record the number of frames
  // in which Update saw that state.
  int downs = 0, ups = 0, heldFrames = 0;
  void Update() override {
    downs += Input::GetKeyDown(KeyCode::E);
    ups += Input::GetKeyUp(KeyCode::E);
    heldFrames += Input::GetKey(KeyCode::E);
  }
};

TEST_F(InputTest, PressAndReleaseQueuedTogetherSpanTwoFrames) {
  auto* w = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
  Step();
  InputSimulator::PressKey(KeyCode::E);
  InputSimulator::ReleaseKey(KeyCode::E);
  InputSimulator::PressKey(KeyCode::E);
  InputSimulator::ReleaseKey(KeyCode::E);
  // Four events need at most four frames, so six steps leave room to spare. If a press and its
  // release were merged into one frame, the held state would be lost. A heldFrames of 2 means each
  // press was visible for exactly one frame.
  Step(6);
  EXPECT_EQ(w->downs, 2);
  EXPECT_EQ(w->ups, 2);
  EXPECT_EQ(w->heldFrames, 2);
}

TEST_F(InputTest, MouseButtonsPositionAndWheel) {
  // This first position gets its own frame to serve as the baseline, so the next move is measured
  // from (100, 50) and not from wherever the pointer started.
  InputSimulator::SetMousePosition({100, 50});
  Step();
  InputSimulator::PressMouseButton(1);
  InputSimulator::SetMousePosition({110, 40});
  InputSimulator::Scroll({0, 2});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  // Mouse buttons are also key codes, so button 1 must read the same through either query.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(110, 40, 0));
  // The pointer moved by (10, -10) pixels and the axes read 1 and -1, a scale of 0.1. The wheel
  // axis below scales likewise: 2 becomes 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "motion lasts one frame";
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(InputTest, KeyAxesRawAndSmoothed) {
  InputSimulator::PressKey(KeyCode::D);
  InputSimulator::PressKey(KeyCode::DownArrow);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
  // The smoothed axis has left 0 but not reached 1 after one frame, whereas the raw axis is
  // already at its full value.
  float first = Input::GetAxis("Horizontal");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 1.0f);
  Step(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
  // D is still held here, so its +1 and the -1 of A add up to 0.
  InputSimulator::PressKey(KeyCode::A);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "opposite keys cancel";
}

TEST_F(InputTest, JoystickAxesAndButtons) {
  // The arguments are joystick, axis and value. The named axes below give no joystick number, so
  // values set on joystick 1 and on joystick 2 must both come through.
  InputSimulator::SetJoystickAxis(1, 1, 0.5f);
  InputSimulator::SetJoystickAxis(2, 2, -0.75f);
  InputSimulator::SetJoystickAxis(1, 5, 2.0f);
  InputSimulator::PressKey(JoystickButton(2, 7));
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal Joy"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical Joy"), -0.75f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Joy Axis 5"), 1.0f) << "clamped";
  EXPECT_FLOAT_EQ(Input::GetAxis("Joy Axis 3"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Joy Button 7"), 1.0f);
  EXPECT_TRUE(Input::GetKeyDown(JoystickButton(0, 7))) << "any-joystick code mirrors each joystick";
  EXPECT_FLOAT_EQ(Input::GetAxis("Joy Button 6"), 0.0f);
}

TEST_F(InputTest, UnknownAxisOrKeyLogsOnceAndReadsZero) {
  LogCapture log;
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump Jet"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Jump Jet"), 0.0f);
  // Two reads of the same unknown axis give one error. The count is taken before the key query
  // below, which logs a message of its own.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Jump Jet"));
  EXPECT_FALSE(Input::IsAxisName("Joy Axis 8"));
  EXPECT_FALSE(Input::GetKey("NoSuchKey"));
  EXPECT_TRUE(log.Contains("NoSuchKey"));
}

TEST_F(InputTest, TouchesBeginMoveEnd) {
  InputSimulator::BeginTouch(3, {10, 10});
  // Begin and end are queued together, yet the touch must be seen in both phases: Began in one
  // frame, Ended in the next, and gone in the third.
  InputSimulator::EndTouch(3);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  InputSimulator::BeginTouch(1, {0, 0});
  Step();
  InputSimulator::MoveTouch(1, {5, 2});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 2));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, EngineResetClearsHeldState) {
  InputSimulator::PressKey(KeyCode::W);
  Step();
  ASSERT_TRUE(Input::GetKey(KeyCode::W));
  Cursor::SetLockState(CursorLockMode::Locked);
  Engine::Reset();
  // No Step comes between, so Reset itself has to clear the key and not leave it for the next
  // frame.
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST(KeyCodeTest, NamesRoundTrip) {
  struct Case { KeyCode code; const char* name; };
  const Case cases[] = {{KeyCode::None, "None"}, {KeyCode::Alpha5, "Alpha5"}, {KeyCode::Z, "Z"},
                        {KeyCode::Keypad0, "Keypad0"}, {KeyCode::F11, "F11"}, {KeyCode::LeftShift, "LeftShift"},
                        {KeyCode::Mouse0, "Mouse0"}, {KeyCode::JoystickButton0, "JoystickButton0"},
                        {JoystickButton(3, 4), "Joystick3Button4"}, {KeyCode::Joystick8Button19, "Joystick8Button19"}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeyCodeName(c.code), c.name);
    // Escape is not in the table, so a parse that reports success without writing its output is
    // caught.
    KeyCode parsed = KeyCode::Escape;
    ASSERT_TRUE(ParseKeyCode(c.name, parsed)) << c.name;
    EXPECT_EQ(parsed, c.code) << c.name;
  }
  KeyCode k;
  // Parsing ignores case but wants the whole name: "Shift" alone is refused though LeftShift
  // exists.
  EXPECT_TRUE(ParseKeyCode("leftshift", k));
  EXPECT_FALSE(ParseKeyCode("Shift", k));
  int count = 0;
  for (int v = 0; v < KEY_CODE_MAX; ++v) count += IsKeyCode(v);
  EXPECT_EQ(count, 324) << "326 members, two of them aliases";
}

}  // namespace
}  // namespace fp
