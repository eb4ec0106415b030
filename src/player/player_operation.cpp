/*
 * Answers the controller's questions by passing each to the button or stick concerned, so no input
 * state is stored here. The button queries only read their flags and do not consume them, which
 * lets several callers ask in one frame and get the same answer.
 */
#include "player/player_operation.h"

#include "player/input_joy_stick.h"
#include "player/input_creep.h"
#include "player/input_fire.h"
#include "player/input_fire_stare.h"
#include "player/input_jump.h"
#include "player/input_reload.h"
#include "player/input_run.h"
#include "player/input_squat.h"

namespace fp {

bool PlayerOperation::IsFirePressed() { return InputFire::IsPressed(); }
bool PlayerOperation::IsJumpPressed() { return InputJump::IsPressed(); }
void PlayerOperation::SetIsJumpPressed(bool v) { InputJump::SetIsPressed(v); }
bool PlayerOperation::IsReloadPressed() { return InputReload::IsPressed(); }
bool PlayerOperation::IsFireStarePressed() { return InputFireStare::IsPressed(); }
bool PlayerOperation::IsRunPressed() { return InputRun::IsPressed(); }
bool PlayerOperation::IsCreepPressed() { return InputCreep::IsPressed(); }
bool PlayerOperation::IsSquatPressed() { return InputSquat::IsPressed(); }
// The stick may not exist, so its instance is tested before the read; zero then means no movement.
int PlayerOperation::StickX() { return InputJoyStick::ins ? InputJoyStick::ins->mStickX : 0; }
int PlayerOperation::StickY() { return InputJoyStick::ins ? InputJoyStick::ins->mStickY : 0; }

void PlayerOperation::Die() {
  if (!ins) return;
  // The stance and run toggles live in button instances and need one to exist; the aim toggle is a
  // static flag and is cleared without one.
  if (InputCreep* c = InputCreep::ins.get()) c->ForceEnd();
  if (InputSquat* s = InputSquat::ins.get()) s->ForceEnd();
  if (InputRun* r = InputRun::ins.get()) r->ForceEndStare();
  InputFireStare::ForceEndStare();
  bool settingOk = false;
  TouchAdvertHook(settingOk);
}

}  // namespace fp
