#pragma once
// The touch buttons of the on-screen controls. Each is a small component that takes pointer
// down, up and drag events, keeps one pressed flag and answers static queries through its newest
// instance (`ins`); a query reads false while no instance exists. Some are single-instance: a
// second one removes itself at once.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/ui/event_system.h"

namespace fp {

class GameObject;
class InputAimerAixs;

// The advert hook that several buttons run on a press. No advert service answers in this game,
// so a button's `setting_ok` is never set by it and a press changes nothing here.
void TouchAdvertHook(bool& settingOk);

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

class InputJump : public TouchButton<InputJump> {
 public:
  bool setting_ok = false;
  static bool IsPressed() { return Flag(); }
  static void SetIsPressed(bool v) {
    if (ins) ins->pressedFlag = v;
  }
  void PointerDown() override;
  void Drag() override { pressedFlag = true; }
};

class InputKick : public TouchButton<InputKick> {
 public:
  bool setting_ok = false;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void Drag() override { pressedFlag = false; }
};

class InputTps : public TouchButton<InputTps> {
 public:
  bool setting_ok = false;
  static bool IsPressed() { return ReadAndClear(); }
  void PointerDown() override;
  void Drag() override { pressedFlag = false; }
};

class InputUse : public TouchButton<InputUse> {
 public:
  bool setting_ok = false;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void Drag() override { pressedFlag = false; }
};

class InputReload : public TouchButton<InputReload> {
 public:
  static bool IsPressed() { return Flag(); }
  void Drag() override { pressedFlag = true; }
};

class InputNextWeapon : public TouchButton<InputNextWeapon> {
 public:
  static bool IsPressed() { return ReadAndClear(); }
};

class InputOpenLoadout : public TouchButton<InputOpenLoadout> {
 public:
  static bool IsPressed() { return ReadAndClear(); }
};

class InputSlowmotion : public TouchButton<InputSlowmotion> {
 public:
  Ref<GameObject> image;  // shown while slow motion is on
  static bool IsPressed() { return ReadAndClear(); }
  void PointerDown() override;
  void OnDisable() override;
  template <class V>
  void Reflect(V& v) {
    v("image", image);
  }
};

// The squad call button: its three queried flags are set only through their setters; the
// pointer keeps a separate down flag.
class InputCall : public TouchButton<InputCall> {
 public:
  bool isPressed = false, held = false, release = false;
  static bool IsPressed() { return ins && ins->isPressed; }
  static bool Held() { return ins && ins->held; }
  static bool Release() { return ins && ins->release; }
  static void SetIsPressed(bool v) {
    if (ins) ins->isPressed = v;
  }
  static void SetHeld(bool v) {
    if (ins) ins->held = v;
  }
  static void SetRelease(bool v) {
    if (ins) ins->release = v;
  }
};

// The run toggle.
class InputRun : public TouchButton<InputRun> {
 public:
  bool isPressed = false;
  bool setting_ok = false;
  Ref<InputRun> runUI;  // a second run button that mirrors this one
  Ref<GameObject> img_active, img_active2, img_no_active, img_no_active2;
  static bool IsPressed() { return ins && ins->isPressed; }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { ForceEndStare(); }
  // Running off, images "off".
  void ForceEndStare();
  void ShowImages();
  template <class V>
  void Reflect(V& v) {
    v("runUI", runUI);
    v("img_active", img_active);
    v("img_active2", img_active2);
    v("img_no_active", img_no_active);
    v("img_no_active2", img_no_active2);
  }
};

// Stance toggles: crouch ("squat"), crawl ("creep") and prone. Crouch and crawl turn each other
// off; prone turns crawl off and leaves crouch.
class InputSquat : public TouchButton<InputSquat> {
 public:
  Ref<GameObject> active;
  bool imageFlag = false;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override;
  void ForceEnd();
  // Shows or hides the child "ZhanLi" by imageFlag, then flips it.
  void ChangeImage();
  void RefreshIndicator();
  template <class V>
  void Reflect(V& v) {
    v("active", active);
  }
};

class InputCreep : public TouchButton<InputCreep, true> {
 public:
  Ref<GameObject> active;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { ForceEnd(); }
  void ForceEnd();
  void RefreshIndicator();
  template <class V>
  void Reflect(V& v) {
    v("active", active);
  }
};

class InputProne : public TouchButton<InputProne> {
 public:
  Ref<GameObject> active;
  bool imageFlag = false;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { ForceEnd(); }
  void ForceEnd();
  void ChangeImage();
  void RefreshIndicator();
  template <class V>
  void Reflect(V& v) {
    v("active", active);
  }
};

// The aim toggle.
class InputFireStare : public TouchButton<InputFireStare> {
 public:
  static inline bool isPressed = false;
  bool setting_ok = false;
  static bool IsPressed() { return isPressed; }
  void Awake() override;
  void OnDestroy() override;
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { isPressed = false; }
  static void ForceEndStare() { isPressed = false; }

 private:
  int sceneListener_ = -1;
};

// The fire button: it also aims, forwarding its pointer events to its aim area.
class InputFire : public TouchButton<InputFire> {
 public:
  static inline bool isPressed = false;
  static inline Ref<InputFire> lastPressed;
  Ref<InputAimerAixs> m_pInputAimerAixs;
  static bool IsPressed() { return isPressed; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void PointerDown() override;
  void PointerUp() override;
  void OnDisable() override;
  template <class V>
  void Reflect(V& v) {
    v("m_pInputAimerAixs", m_pInputAimerAixs);
  }
};

class InputSwitchWeapon : public TouchButton<InputSwitchWeapon, true> {
 public:
  int switchIndex = 0;
  static int SwitchIndex() { return ins ? ins->switchIndex : 0; }
  static void SetSwitchIndex(int v) {
    if (ins) ins->switchIndex = v;
  }
  void PointerDown() override {}
  void PointerUp() override {}
  void OnDisable() override { switchIndex = 0; }
};

}  // namespace fp
