/*
 * Awake makes the choice once: it compares the Quality dropdown's value with hqLevel, sets the two
 * objects to opposite active states and records the chosen one in activeObject.
 */
#include "core/quality_switcher.h"

#include "core/options.h"
#include "engine/object/game_object.h"

namespace fp {

void QualitySwitcher::Awake() {
  bool hq = true;
  if (Options::IsInitialized()) hq = Options::GetDropdown(OptionDropdown::Id::Quality) >= hqLevel;
  if (GameObject* h = hqObject.get()) h->SetActive(hq);
  if (GameObject* l = lqObject.get()) l->SetActive(!hq);
  activeObject = hq ? hqObject : lqObject;
}

}  // namespace fp
