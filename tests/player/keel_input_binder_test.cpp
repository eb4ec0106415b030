// The rebinding widget: what it binds from keys and axes, Escape, its buttons' interactable state
// and its labels.
#include "player/keel_input_binder.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

using KB = KeelInput::KeyBinds;

// Fixture that starts each test from cleared input and the default bindings. One Step is 0.02 s,
// and simulated input reaches a binder with the next Step.
class KeelInputBinderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InputSimulator::Clear();
    KeelInput::Initialize();
    auto* preset = GameObject::Create("defaults")->AddComponent<KeelInputPreset>();
    preset->SetDefaultBindings();
    KeelInput::LoadPreset(*preset);
  }
  void TearDown() override {
    // Input is cleared on both sides of a test, since several tests end with keys or mouse buttons
    // still down.
    InputSimulator::Clear();
    EngineTest::TearDown();
  }
  // A binder for the action with `buttons` labelled buttons below it, started.
  KeelInputBinder* MakeBinder(KB action, int buttons, bool onlyPositive = false) {
    GameObject* row = GameObject::CreateWith<RectTransform>("row");
    // Kept inactive while the buttons and fields are set, so that the binder starts up only once
    // everything is in place.
    row->SetActive(false);
    for (int i = 0; i < buttons; ++i)
      AddTextButton(MakeTopLeftRect("Button", row->transform(), {0, 0}, {100, 30}), Color::white(), "", 18);
    auto* b = row->AddComponent<KeelInputBinder>();
    b->input = action;
    b->onlyPositive = onlyPositive;
    row->SetActive(true);
    Step();
    return b;
  }
  // A label the binder did not find gives a marker text instead of a null dereference.
  static std::string Label(const Ref<Text>& t) { return t ? t->text() : std::string("<none>"); }
};

// Follows one slot through its cycle: the press shows the prompt and switches off only the pressed
// button, the key lands in that slot alone, and the button is back two steps later.
TEST_F(KeelInputBinderTest, LabelsFollowTheBindingAndAKeyBindsTheSlot) {
  KeelInputBinder* b = MakeBinder(KB::Horizontal, 2);
  EXPECT_EQ(Label(b->positiveLabel), "D");
  EXPECT_EQ(Label(b->negativeLabel), "A");

  b->negativeButton->Press();
  EXPECT_TRUE(b->waitingForInput);
  EXPECT_FALSE(b->bindingPositive);
  EXPECT_EQ(Label(b->negativeLabel), KeelInputBinder::PRESS_PROMPT);
  EXPECT_FALSE(b->negativeButton->interactable());
  EXPECT_TRUE(b->positiveButton->interactable());

  InputSimulator::PressKey(KeyCode::J);
  Step();
  EXPECT_FALSE(b->waitingForInput);
  EXPECT_EQ(KeelInput::GetInput(KB::Horizontal).negKeyCode, KeyCode::J);
  EXPECT_EQ(KeelInput::GetInput(KB::Horizontal).posKeyCode, KeyCode::D);
  EXPECT_EQ(Label(b->negativeLabel), "J");
  Step(2);
  EXPECT_TRUE(b->negativeButton->interactable()) << "the mouse is up, so the button comes back";
}

// Escape ends the wait instead of counting as a key: binding and label are as before, and both
// buttons work again in the same step.
TEST_F(KeelInputBinderTest, EscapeCancelsAndIsNeverBound) {
  KeelInputBinder* b = MakeBinder(KB::Fire, 2);
  const KeelInput::Axis before = KeelInput::GetInput(KB::Fire);
  b->positiveButton->Press();
  InputSimulator::PressKey(KeyCode::Escape);
  Step();
  EXPECT_FALSE(b->waitingForInput);
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, before.posKeyCode);
  EXPECT_EQ(Label(b->positiveLabel), before.PositiveLabel());
  EXPECT_TRUE(b->positiveButton->interactable());
  EXPECT_TRUE(b->negativeButton->interactable());
}

// The button is switched on again only once the left mouse button is up, so the click that was
// just bound cannot also press it.
TEST_F(KeelInputBinderTest, TheButtonStaysOffWhileTheBoundMouseButtonIsHeld) {
  KeelInputBinder* b = MakeBinder(KB::Aim, 2);
  b->positiveButton->Press();
  InputSimulator::PressMouseButton(1);
  Step();
  EXPECT_EQ(KeelInput::GetInput(KB::Aim).posKeyCode, KeyCode::Mouse1);
  // Only the left button holds the slot back; hold it through several checks.
  InputSimulator::PressMouseButton(0);
  // The right button is still down from the first binding, yet the slot takes the newly pressed
  // Mouse0.
  b->BeginBindPositive();
  Step();
  EXPECT_EQ(KeelInput::GetInput(KB::Aim).posKeyCode, KeyCode::Mouse0);
  Step(15);  // 0.3 s with the left button held
  EXPECT_FALSE(b->positiveButton->interactable());
  InputSimulator::ReleaseMouseButton(0);
  // Ten steps (0.2 s) leave time for the next check of the mouse after the release.
  Step(10);
  EXPECT_TRUE(b->positiveButton->interactable());
}

TEST_F(KeelInputBinderTest, AxesBindOnlyWhenMovedFromRestAndStoreTheDirection) {
  KeelInput::SetJoystickBindingEnabled(true);
  struct Case {
    const char* what;
    bool positiveSlot;
    float rest, moved;
    bool binds, inverted;
  };
  // Inverted means that the axis moved against the slot: a positive slot with a negative move, or
  // a negative slot with a positive one.
  const Case cases[] = {
      {"resting off-centre, small move", true, 0.5f, 0.65f, false, false},
      {"resting off-centre, clear move", true, 0.5f, 0.75f, true, false},
      {"positive slot moved negative", true, 0.0f, -0.5f, true, true},
      {"negative slot moved positive", false, 0.0f, 0.5f, true, true},
      {"negative slot moved negative", false, 0.0f, -0.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts a known key in place, so that a case that binds nothing can be seen to leave it, and
    // replaces the axis bound by the case before.
    KeelInput::BindPositiveKeyCode(KB::CarSteer, KeyCode::L);
    KeelInputBinder* b = MakeBinder(KB::CarSteer, 2);
    // The resting value is set a step before the wait begins, so the binder takes it as rest and
    // not as a move.
    InputSimulator::SetJoystickAxis(1, 1, c.rest);
    Step();
    if (c.positiveSlot) b->BeginBindPositive();
    else b->BeginBindNegative();
    Step(2);
    EXPECT_TRUE(b->waitingForInput) << "an axis at rest binds nothing";
    InputSimulator::SetJoystickAxis(1, 1, c.moved);
    Step();
    const KeelInput::Axis a = KeelInput::GetInput(KB::CarSteer);
    EXPECT_EQ(!b->waitingForInput, c.binds);
    if (c.binds) {
      EXPECT_TRUE(a.useEngineAxis);
      EXPECT_EQ(a.engineAxis, "Horizontal Joy");
      EXPECT_EQ(a.invertEngineAxis, c.inverted);
    } else {
      EXPECT_EQ(a.posKeyCode, KeyCode::L);
    }
    // Unlike DestroyImmediate, Destroy is deferred, so the Step below is needed before the next
    // case makes its binder.
    Object::Destroy(b->gameObject());
    InputSimulator::SetJoystickAxis(1, 1, 0.0f);
    Step();
  }
}

// Nothing here switches joystick binding on, so a stick pushed to 0.9 is ignored and the wait goes
// on. The wheel is no joystick axis and still binds.
TEST_F(KeelInputBinderTest, JoystickAxesNeedTheOption) {
  KeelInputBinder* b = MakeBinder(KB::CarSteer, 2);
  b->BeginBindPositive();
  InputSimulator::SetJoystickAxis(1, 1, 0.9f);
  Step(2);
  EXPECT_TRUE(b->waitingForInput);
  InputSimulator::Scroll({0, 3});  // three notches: past the bind threshold
  Step();
  EXPECT_FALSE(b->waitingForInput);
  EXPECT_EQ(KeelInput::GetInput(KB::CarSteer).engineAxis, "Mouse ScrollWheel");
}

// A binder needs one button if it binds only the positive slot, and two otherwise.
TEST_F(KeelInputBinderTest, TooFewButtonsWarnAndLeaveTheBinderInert) {
  struct Case {
    int buttons;
    bool onlyPositive;
    bool warns;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, false, true}, Case{1, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.buttons << " buttons, onlyPositive " << c.onlyPositive);
    // Made inside the loop, so a warning from one case cannot satisfy the next.
    LogCapture log;
    KeelInputBinder* b = MakeBinder(KB::Reload, c.buttons, c.onlyPositive);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Keel Input Binder: Could not find enough buttons for input binder Reload"),
              c.warns);
    // With one button where two are needed, the positive slot stays empty too: the binder takes
    // none rather than half.
    EXPECT_EQ(b->positiveButton == nullptr, c.warns);
    EXPECT_EQ(b->negativeButton, nullptr);
  }
}

}  // namespace
}  // namespace fp::test
