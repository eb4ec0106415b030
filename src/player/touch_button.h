#pragma once
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/ui/event_system.h"

namespace fp {

class GameObject;

// The advert hook that several buttons run on a press. No advert service answers in this game,
// so a button's `setting_ok` is never set by it and a press changes nothing here.
void TouchAdvertHook(bool& settingOk);

// Shows or hides a button's indicator object (none: nothing happens).
void ShowTouchIndicator(const Ref<GameObject>& g, bool on);

// Shows or hides the child "ZhanLi" of a stance button by its flag, then flips the flag.
void FlipStandingImage(Component& button, bool& flag);

template <class T, bool SingleInstance = false>
class TouchButton : public SingletonComponent<T, SingleInstance ? SingletonRule::FirstStays : SingletonRule::LastWins>,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IDragHandler {
 public:
  using Singleton = SingletonComponent<T, SingleInstance ? SingletonRule::FirstStays : SingletonRule::LastWins>;
  // The newest instance (the first for a single-instance button): the base's instance.
  static inline Ref<T>& ins = Singleton::instance;
  bool pressedFlag = false;

  void OnPointerDown(PointerEventData&) override { PointerDown(); }
  void OnPointerUp(PointerEventData&) override { PointerUp(); }
  void OnDrag(PointerEventData&) override { Drag(); }
  void OnDisable() override { pressedFlag = false; }

  virtual void PointerDown() { pressedFlag = true; }
  virtual void PointerUp() { pressedFlag = false; }
  virtual void Drag() {}

 protected:
  // The flag of the live instance, cleared as it is read: true once per press.
  static bool ReadAndClear() {
    T* b = ins.get();
    if (!b || !b->pressedFlag) return false;
    b->pressedFlag = false;
    return true;
  }
  static bool Flag() { return ins && ins->pressedFlag; }
};

}  // namespace fp
