#pragma once
// The touch aim area: a finger drag becomes this frame's view delta, scaled by the screen size
// and the "SliderModifier" slider beside it, and reset after the late update, so the delta is
// non-zero only in the frame of a drag event.
#include "core/singleton_component.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/ui/event_system.h"

namespace fp {

class Slider;
class Text;

class InputAimerAixs : public SingletonComponent<InputAimerAixs, SingletonRule::FirstStays>, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  static inline Ref<InputAimerAixs>& ins = instance;  // the base's instance
  // A drag or press is active.
  static inline bool IsTouch = false;

  Vector2 pos_begin;  // this frame's aim delta
  float GlobalScale = 1.0f;
  Ref<Slider> sliderModifier;  // the sibling "SliderModifier", found on the first frame
  Ref<Text> sliderText;

  template <class V>
  void Reflect(V& v) {
    v("GlobalScale", GlobalScale);
  }

  // This frame's aim drag of the instance (x right, y up); zero without one.
  static Vector2 GetAixsDelta() { return ins ? ins->pos_begin : Vector2::zero(); }

  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override { Move(e.delta); }
  void OnDrag(PointerEventData& e) override { Move(e.delta); }
  void OnPointerUp(PointerEventData&) override { Release(); }

  // A pointer movement of `delta` pixels since the last event.
  void Move(Vector2 delta);
  void Release();

 private:
  void RefreshSliderText();
};

}  // namespace fp
