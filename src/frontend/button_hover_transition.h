#pragma once
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace fp {

// Fades a graphic to the hover colour while the pointer is over the element; a colour override
// holds it until released.
class ButtonHoverTransition : public MonoBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    v("overlayGraphic", overlayGraphic);
    v("normalColor", normalColor);
    v("hoverColor", hoverColor);
    v("transitionTime", transitionTime);
  }
  void OverrideColor(const Color& color);
  void ReleaseOverride();
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnEnable() override;

  Ref<Graphic> overlayGraphic;
  Color normalColor = Color::white(), hoverColor = Color::white();
  bool isOverridden = false;
  bool isHovered = false;
  float transitionTime = 0.1f;

 private:
  void FadeTo(const Color& c, float seconds);
};

}  // namespace fp
