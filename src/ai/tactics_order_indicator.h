#pragma once
#include "ai/order.h"
#include "engine/object/reflect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace fp {

// An order's arrow or shield; it takes pointer hits only while the right mouse button is held.
class TacticsOrderIndicator : public MonoBehaviour, public IPointerEnterHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    v("graphic", graphic);
  }
  void Update() override;
  void OnPointerEnter(PointerEventData& e) override;

  OrderPtr order;
  Ref<Graphic> graphic;
};

}  // namespace fp
