#pragma once
// The debug cheat panel: switches that make the player immune to damage, give infinite
// ammunition, speed up movement and speed up time, and a button that deletes every stored
// setting. The panel body opens and closes with its button.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class Button;

class SuperKey : public SingletonComponent<SuperKey, SingletonRule::LastWins> {
 public:
  static constexpr const char* OPEN_TEXT = "打开金手指";
  static constexpr const char* CLOSE_TEXT = "关闭金手指";
  static constexpr float FAST_TIME_SCALE = 5.0f;
  static constexpr float FAST_MOVEMENT = 5.0f;
  static inline Ref<SuperKey>& ins = instance;  // the base's instance

  Ref<GameObject> obj;  // the panel body
  Ref<Button> btn;      // its open / close button

  template <class V>
  void Reflect(V& v) {
    v("obj", obj);
    v("btn", btn);
  }

  void Awake() override;

  // The panel exists and the switch is on. With the first the actor ignores all damage to the
  // player's actor; with the third the character mover moves five times as fast.
  static bool IsTakeDamage() { return ins && ins->isTakeDamage_; }
  static bool IsInfiniteAmmo() { return ins && ins->isInfiniteAmmo_; }
  static bool IsFastMovement() { return ins && ins->isFastMovement_; }

  bool isTakeDamage() const { return isTakeDamage_; }
  bool isInfiniteAmmo() const { return isInfiniteAmmo_; }
  bool isFastMovement() const { return isFastMovement_; }
  bool isFastTimeScale() const { return isFastTimeScale_; }
  void SetIsTakeDamage(bool v) { isTakeDamage_ = v; }
  void SetIsInfiniteAmmo(bool v) { isInfiniteAmmo_ = v; }
  void SetIsFastMovement(bool v) { isFastMovement_ = v; }
  // On: time runs five times as fast; off: normal speed.
  void SetIsFastTimeScale(bool v);

  void OnClickSwitchOpen();
  void OnClickDelete();

 private:
  bool isTakeDamage_ = false, isInfiniteAmmo_ = false, isFastMovement_ = false, isFastTimeScale_ = false;
};

}  // namespace fp
