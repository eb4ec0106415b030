#include "player/first_person_controller_input.h"

#include "engine/runtime/routine.h"
#include "player/input_aimer_aixs.h"
#include "player/input_cancas_root.h"
#include "player/keel_input.h"
#include "player/player_operation.h"
#include "player/super_key.h"

namespace fp {

void FirstPersonControllerInput::Awake() {
  if (!mover) mover = GetComponent<FirstPersonController>();
}

void FirstPersonControllerInput::Update() {
  FirstPersonController* m = mover.get();
  if (!m) return;
  const float scale = SuperKey::IsFastMovement() ? SuperKey::FAST_MOVEMENT : 1.0f;
  const bool jump = KeelInput::GetButtonDown(KeelInput::KeyBinds::Jump) || PlayerOperation::IsJumpPressed();
  if (InputCancasRoot::ins) {
    const Vector2 aim = InputAimerAixs::GetAixsDelta();
    m->SetInput(static_cast<float>(PlayerOperation::StickX()), static_cast<float>(PlayerOperation::StickY()), jump,
                aim.x, aim.y * 0.25f, scale);
  } else {
    // No touch controls are up (a desktop): the key bindings stand in for the stick and the aim
    // area, so the keyboard walks and the mouse looks.
    m->SetInput(KeelInput::GetAxis(KeelInput::KeyBinds::Horizontal), KeelInput::GetAxis(KeelInput::KeyBinds::Vertical),
                jump, KeelInput::GetAxis(KeelInput::KeyBinds::AimX), KeelInput::GetAxis(KeelInput::KeyBinds::AimY), scale);
  }
}

}  // namespace fp
