/*
 * Hides a renderer for hideTime after each shot of the weapon, through a listener that Start adds
 * and OnDestroy removes.
 */
#include "weapons/hide_on_fire.h"

#include <exception>
#include <stdexcept>

namespace fp {

void HideOnFire::Start() {
  targetRenderer = GetComponent<Renderer>();
  hideAction = TimedAction(hideTime);
  Weapon* w = weapon.get();
  if (!w || !targetRenderer) {
    SetEnabled(false);
    return;
  }
  // The lambda captures this, so the returned id is kept for OnDestroy to remove it.
  listener_ = w->onFire.AddListener([this] {
    hideAction.Start();
    if (Renderer* r = targetRenderer.get()) r->SetEnabled(false);
  });
}

void HideOnFire::Update() {
  Renderer* r = targetRenderer.get();
  if (r && !r->enabled() && hideAction.TrueDone()) r->SetEnabled(true);
}

void HideOnFire::OnDestroy() {
  if (Weapon* w = weapon.get(); w && listener_ >= 0) w->onFire.RemoveListener(listener_);
  listener_ = -1;
}

}  // namespace fp
