/*
 * Polls a weapon each frame and shows its readiness through a text, tinted graphics and a pair of
 * objects, all driven by one IsReady result.
 */
#include "frontend/weapon_status_indicator.h"

#include "weapons/weapon.h"

namespace fp {

bool WeaponStatusIndicator::IsReady() const {
  const Weapon* w = weapon.get();
  // Reloading rules out readiness whatever the flags say; `ignoreUnholster` lifts only the holster
  // test.
  if (!w || w->reloading || (!ignoreUnholster && !w->unholstered)) return false;
  // The open question of which state counts with the cooldown: the cooling-down state itself.
  return ignoreCooldown || w->CoolingDown();
}

void WeaponStatusIndicator::Update() {
  Weapon* w = weapon.get();
  // Without a weapon the text, colours and objects keep their last state.
  if (!w) return;
  // 1
  const bool ready = IsReady();
  // 2
  if (Text* t = textIndicator.get()) t->SetText(w->reloading ? reloadText : ready ? readyText : notReadyText);
  // 3
  for (const Ref<Graphic>& g : tintTargets)
    if (Graphic* graphic = g.get()) graphic->SetColor(ready ? readyColor : notReadyColor);
  // 4
  if (GameObject* o = readyObject.get()) o->SetActive(ready);
  if (GameObject* o = notReadyObject.get()) o->SetActive(!ready);
}

}  // namespace fp
