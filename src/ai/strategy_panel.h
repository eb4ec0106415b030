#pragma once
#include "engine/ui/event_system.h"

namespace fp {

// The map area of the strategy screen: the left button taps, any other opens the menu.
class StrategyPanel : public MonoBehaviour, public IPointerDownHandler {
 public:
  template <class V>
  void Reflect(V&) {}
  void OnPointerDown(PointerEventData& e) override;
};

}  // namespace fp
