#pragma once
// The touch movement stick: a drag from the base gives an eight-way direction (-1, 0 or 1 on
// each axis) by the angle of the finger, once it is past the critical fraction of the radius.
// The stored setting "OperationSetting" shows (2) or hides (1) it.
#include "core/singleton_component.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/ui/event_system.h"

namespace fp {

class Image;

class InputJoyStick : public SingletonComponent<InputJoyStick, SingletonRule::FirstStays>, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  static constexpr const char* OPERATION_SETTING = "OperationSetting";
  // The screen width the radius is given for.
  static constexpr float REFERENCE_WIDTH = 1136.0f;
  static inline Ref<InputJoyStick>& ins = instance;  // the base's instance

  Ref<Image> mImgBg, mImgCenter;
  float mRadius = 70.0f;
  Vector2 mPosOrigned;
  bool mIsDown = false;
  bool FixedBackGround = true;
  bool isUsingStick = false;
  float criticalValue = 0.0f;  // fraction of the radius under which no direction is given
  float mAngle = 0.0f;
  int mStickX = 0, mStickY = 0;

  template <class V>
  void Reflect(V& v) {
    v("mImgBg", mImgBg);
    v("mImgCenter", mImgCenter);
    v("mRadius", mRadius);
    v("FixedBackGround", FixedBackGround);
    v("criticalValue", criticalValue);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override { PointerDown(e.position); }
  void OnDrag(PointerEventData& e) override { Drag(e.position); }
  void OnPointerUp(PointerEventData&) override { PointerUp(); }

  void PointerDown(Vector2 p);
  void Drag(Vector2 p);
  void PointerUp();
  // 1: stick off, images hidden; 2: stick on, images shown; else images follow isUsingStick.
  void setMode(int m);
  // The settings screen's refresh: shown only when the setting is 2.
  void SyncFromSettings();

 private:
  Vector2 BasePosition() const;
  void PlaceKnob(Vector2 p);
};

}  // namespace fp
