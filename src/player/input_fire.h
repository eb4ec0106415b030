#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class InputAimerAixs;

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

}  // namespace fp
