/*
 * Turns a click on one of an action's buttons into a new key or axis binding. The click handler
 * leads to BeginBind, which sets the waiting flag and samples the axes; Update then polls until a
 * key press or an axis movement is passed to the binding store, and FinishBinding ends the wait.
 * Escape or disabling the component ends it with the old binding kept. The sampled values are
 * static, so the binder that began last sets the baseline for all of them.
 */
#include "player/keel_input_binder.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/run_reset.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {
namespace {

// Keeps the button non-interactable while the left mouse button is held, checking every 0.1 s of
// real time, so the click that was just bound cannot start another binding at once.
Routine ReenableButtonWhenMouseReleased(Ref<Button> button) {
  while (Input::GetMouseButton(0)) co_await Wait::Realtime(0.1f);
  // The reference is resolved only after the wait, since the button may be gone by then.
  if (Button* b = button.get()) b->SetInteractable(true);
}

Text* LabelOf(Button* b) { return b ? b->GetComponentInChildren<Text>(true) : nullptr; }

}  // namespace

std::string KeelInputBinder::ActionName(KeelInput::KeyBinds action) {
  const std::string* name = FpDescribeEnum(static_cast<KeelInput::KeyBinds*>(nullptr)).NameOf(static_cast<int64_t>(action));
  // A value outside the enum's names, such as 47, falls back to its number as text.
  return name ? *name : std::to_string(static_cast<int>(action));
}

void KeelInputBinder::Start() {
  if (axisRestValues.size() != KeelInput::ENGINE_AXES.size()) axisRestValues.assign(KeelInput::ENGINE_AXES.size(), 0.0f);
  std::vector<Button*> buttons = GetComponentsInChildren<Button>(true);
  const size_t needed = onlyPositive ? 1 : 2;
  if (buttons.size() < needed) {
    Log::Warning(std::string("Keel Input Binder: Could not find enough buttons for input binder ") + ActionName(input));
    return;
  }
  // The handlers capture a Ref instead of a raw this, so a click that outlives the binder does
  // nothing.
  Ref<KeelInputBinder> self(this);
  positiveButton = buttons[0];
  positiveLabel = LabelOf(buttons[0]);
  buttons[0]->onClick.AddListener([self] {
    if (KeelInputBinder* b = self.get()) b->BeginBindPositive();
  });
  if (!onlyPositive) {
    negativeButton = buttons[1];
    negativeLabel = LabelOf(buttons[1]);
    buttons[1]->onClick.AddListener([self] {
      if (KeelInputBinder* b = self.get()) b->BeginBindNegative();
    });
  }
  UpdateLabels();
}

void KeelInputBinder::UpdateLabels() {
  const KeelInput::Axis axis = KeelInput::GetInput(input);
  if (Text* t = positiveLabel.get()) t->SetText(axis.PositiveLabel());
  if (Text* t = negativeLabel.get()) t->SetText(axis.NegativeLabel());
}

void KeelInputBinder::BeginBind(bool positive) {
  Text* label = (positive ? positiveLabel : negativeLabel).get();
  if (label) label->SetText(PRESS_PROMPT);
  waitingForInput = true;
  bindingPositive = positive;
  // Stays off until FinishBinding's routine or CancelBinding turns it on again.
  if (Button* b = (positive ? positiveButton : negativeButton).get()) b->SetInteractable(false);
  SampleAxisRestValues();
}

void KeelInputBinder::SampleAxisRestValues() {
  if (axisRestValues.size() != KeelInput::ENGINE_AXES.size()) axisRestValues.assign(KeelInput::ENGINE_AXES.size(), 0.0f);
  const std::vector<std::string> axes = KeelInput::GetBindableEngineAxes();
  // Slot i belongs to the i-th bindable axis, not the i-th of ENGINE_AXES, so Update has to walk
  // the same list in the same order.
  for (size_t i = 0; i < axes.size() && i < axisRestValues.size(); ++i) axisRestValues[i] = Input::GetAxisRaw(axes[i]);
}

void KeelInputBinder::Update() {
  if (!waitingForInput) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    CancelBinding();
    return;
  }
  if (Input::anyKeyDown()) {
    for (KeyCode key : KeelInput::keyCodes) {
      if (Input::GetKeyDown(key)) {
        BindKey(key);
        break;
      }
    }
  }
  // A key bound this frame wins over axes that moved with it (a mouse moved while clicking).
  if (!waitingForInput) return;
  const std::vector<std::string> axes = KeelInput::GetBindableEngineAxes();
  for (size_t i = 0; i < axes.size() && i < axisRestValues.size(); ++i) {
    // Measuring from the sampled value keeps an axis that rests off centre from binding itself:
    // one sampled at -1 and still at -1 gives 0, while a move to -0.5 gives 0.5 and binds.
    const float moved = Input::GetAxisRaw(axes[i]) - axisRestValues[i];
    // Runs through the whole list, so when several axes moved the last one wins.
    if (std::fabs(moved) > AXIS_BIND_THRESHOLD) BindAxis(axes[i], moved < 0.0f);
  }
}

void KeelInputBinder::BindKey(KeyCode key) {
  if (bindingPositive) KeelInput::BindPositiveKeyCode(input, key);
  else KeelInput::BindNegativeKeyCode(input, key);
  FinishBinding();
}

void KeelInputBinder::BindAxis(const std::string& name, bool movedNegative) {
  // Inverts when the direction moved disagrees with the side being bound: a move of -0.5 for the
  // positive side gives false != true, so inverted; the same move for the negative side gives true
  // != true, so not.
  KeelInput::BindEngineAxis(input, name, (!bindingPositive) != movedNegative);
  FinishBinding();
}

void KeelInputBinder::FinishBinding() {
  if (Button* b = (bindingPositive ? positiveButton : negativeButton).get())
    StartRoutine(ReenableButtonWhenMouseReleased(Ref<Button>(b)));
  waitingForInput = false;
  UpdateLabels();
}

void KeelInputBinder::CancelBinding() {
  waitingForInput = false;
  if (Button* b = positiveButton.get()) b->SetInteractable(true);
  if (Button* b = negativeButton.get()) b->SetInteractable(true);
  UpdateLabels();
}

void KeelInputBinder::OnDisable() { CancelBinding(); }

namespace {
// The run's reset forgets the axes' rest values.
const bool kKeelInputBinderReset = RunReset::Add("KeelInputBinder", [] {
  KeelInputBinder::axisRestValues.clear();
});
}  // namespace

}  // namespace fp
