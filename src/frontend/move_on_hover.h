#pragma once
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace fp {

// Slides a rectangle by `offset` while hovered, at `changeSpeed` of the full offset per second.
class MoveOnHover : public MonoBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("offset", offset);
    v("changeSpeed", changeSpeed);
  }
  void Awake() override;
  void Update() override;
  void OnPointerEnter(PointerEventData&) override { isHovered = true; }
  void OnPointerExit(PointerEventData&) override { isHovered = false; }

  Ref<RectTransform> target;
  Vector2 offset;
  float changeSpeed = 1.0f;
  Vector2 basePosition;
  bool isHovered = false;
  float hoverAmount = 0.0f;
};

}  // namespace fp
