/*
 * Shows the car's current gear as text, refreshed every frame.
 */
#include "vehicles/gear_indicator.h"

#include "engine/ui/text.h"
#include "vehicles/arcade_car.h"

namespace fp {

void GearIndicator::Awake() { text = GetComponent<Text>(); }

const std::string& GearIndicator::GearText() const {
  const ArcadeCar* c = car.get();
  // A gear change takes precedence over reverse; without a car the text is `forward`.
  if (c && c->IsChangingGears()) return neutral;
  return c && c->inReverseGear ? reverse : forward;
}

void GearIndicator::Update() {
  if (Text* t = text.get()) t->SetText(GearText());
}

}  // namespace fp
