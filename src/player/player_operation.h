#pragma once
// The static facade over the touch controls that the player's controller reads every frame next
// to the key bindings. Its component only holds the single instance.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class PlayerOperation : public SingletonComponent<PlayerOperation, SingletonRule::FirstStays> {
 public:
  static inline Ref<PlayerOperation>& ins = instance;  // the base's instance

  static bool IsFirePressed();
  static bool IsJumpPressed();
  static void SetIsJumpPressed(bool v);
  static bool IsReloadPressed();
  static bool IsFireStarePressed();
  static bool IsRunPressed();
  static bool IsCreepPressed();
  static bool IsSquatPressed();
  // The movement stick's direction; 0 without a stick.
  static int StickX();
  static int StickY();
  // The player died: stance, run and aim toggles end.
  static void Die();
};

}  // namespace fp
