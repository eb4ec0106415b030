#include "player/input_fire.h"

#include "engine/runtime/run_reset.h"
#include "engine/ui/event_system.h"
#include "player/input_aimer_aixs.h"
#include "player/input_run.h"

namespace fp {

void InputFire::PointerDown() {
  pressedFlag = true;
  lastPressed = this;
  isPressed = true;
  // Firing while running stops the run, as a press of the run toggle does.
  if (InputRun::IsPressed()) InputRun::ins->PointerDown();
}

void InputFire::PointerUp() {
  pressedFlag = false;
  if (lastPressed.get() == this) isPressed = false;
}

void InputFire::OnPointerDown(PointerEventData& e) {
  PointerDown();
  if (InputAimerAixs* a = m_pInputAimerAixs.get()) a->OnPointerDown(e);
}

void InputFire::OnPointerUp(PointerEventData& e) {
  PointerUp();
  if (InputAimerAixs* a = m_pInputAimerAixs.get()) a->OnPointerUp(e);
}

void InputFire::OnDrag(PointerEventData& e) {
  if (InputAimerAixs* a = m_pInputAimerAixs.get()) a->OnDrag(e);
}

void InputFire::OnDisable() {
  pressedFlag = false;
  isPressed = false;
}

namespace {
// The run's reset lets go of the fire button.
const bool kReset = RunReset::Add("InputFire", [] {
  InputFire::isPressed = false;
  InputFire::lastPressed.reset();
});
}  // namespace

}  // namespace fp
