/*
 * Polls the vehicle's countermeasures every frame and switches text, tints and objects to match;
 * unset references are skipped, and without a vehicle the display stays unchanged.
 */
#include "vehicles/countermeasure_status_indicator.h"

namespace fp {

void CountermeasureStatusIndicator::Update() {
  Vehicle* v = vehicle.get();
  if (!v) return;
  const bool ready = v->CountermeasuresAreReady();
  if (Text* t = textIndicator.get()) t->SetText(ready ? readyText : notReadyText);
  for (const Ref<Graphic>& g : tintTargets)
    if (g) g->SetColor(ready ? readyColor : notReadyColor);
  if (GameObject* o = readyObject.get()) o->SetActive(ready);
  if (GameObject* o = notReadyObject.get()) o->SetActive(!ready);
}

}  // namespace fp
