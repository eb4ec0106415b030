/*
 * Reloads a weapon shell by shell and drives template parts and loadout bars from weapon and entry
 * data. A shell reload has two paths: with a live animator LoadShell advances it and schedules
 * ReloadDone, otherwise one timed base reload covers it. The visual behaviours poll their weapon's
 * flags every frame, except HideOnFire, which listens to onFire.
 */
#include "weapons/weapon_behaviours.h"

#include <exception>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"
#include "weapons/weapon_manager.h"

namespace fp {

// ---- ShellLoadedWeapon ---------------------------------------------------------------------------

void ShellLoadedWeapon::Reload(bool overrideHolstered) {
  if ((!unholstered && !overrideHolstered) || reloading) return;
  if (AnimatorLive()) {
    // The animation loads shell by shell (LoadShell) and ends the reload itself.
    animator->ResetTrigger("reloadDone");
    Weapon::Reload(false);
    // Drops any pending ReloadDone so a timer cannot end the reload while shells are still going
    // in; LoadShell schedules it after the last one.
    CancelInvoke("ReloadDone");
    return;
  }
  // Without an animation the whole reload takes the time of the missing shells, in one step.
  configuration.reloadTime = aiReloadTimePerShell * static_cast<float>(configuration.ammo - ammo);
  // With 0.4 s per shell and 3 of 8 rounds loaded, 5 are missing, so reloadTime is 2.0 s. It has
  // to be set before this call.
  Weapon::Reload(false);
}

void ShellLoadedWeapon::LoadShell() {
  ammo += 1;
  TakeSpareAmmo(1);
  OnAmmoChanged();
  // With a capacity of 8, the shell that makes 7 returns here if spare ammo remains; the one that
  // makes 8 ends the reload.
  if (ammo < configuration.ammo && HasSpareAmmo()) return;
  if (AnimatorLive()) animator->SetTrigger("reloadDone");
  Invoke("ReloadDone", configuration.reloadTime);
}

// ---- SpinWhenHoldingFire -------------------------------------------------------------------------

void SpinWhenHoldingFire::Update() {
  try {
    Weapon* w = weapon.get();
    if (!w) throw std::runtime_error("SpinWhenHoldingFire has no weapon");
    const float dt = Time::deltaTime();
    const bool spinning = w->holdingFire && w->unholstered;
    spin = Mathf::MoveTowards(spin, spinning ? 1.0f : 0.0f, spinUpRate * dt);
    // At full spin, 1000 degrees per second and a 0.02 s frame turn the part 20 degrees.
    transform()->SetLocalEulerAngles(transform()->localEulerAngles() + rotation * (spin * dt));
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

// ---- HideOnFire ----------------------------------------------------------------------------------

void HideOnFire::Start() {
  targetRenderer = GetComponent<Renderer>();
  hideAction = TimedAction(hideTime);
  Weapon* w = weapon.get();
  // Returning before the listener is added leaves listener_ at -1, so OnDestroy has nothing to
  // remove.
  if (!w || !targetRenderer) {
    SetEnabled(false);
    return;
  }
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
  // The listener captures this, so it must not outlive the component.
  if (Weapon* w = weapon.get(); w && listener_ >= 0) w->onFire.RemoveListener(listener_);
  listener_ = -1;
}

// ---- ActivateWhenAimingWeapon --------------------------------------------------------------------

void ActivateWhenAimingWeapon::LateUpdate() {
  try {
    Weapon* w = weapon.get();
    if (!w) throw std::runtime_error("ActivateWhenAimingWeapon has no weapon");
    const bool aimed = w->unholstered && w->aiming;
    // Inequality acts as exclusive or: with invertActivation set, the object shows while not
    // aiming.
    if (GameObject* o = objectToActivate.get()) o->SetActive(aimed != invertActivation);
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

void WeaponInfo::Show(const WeaponEntry* entry) {
  auto fill = [](Image* img, int value) {
    if (img) img->SetFillAmount(static_cast<float>(value) / 100.0f);
  };
  fill(attackImage.get(), entry ? entry->attackValue : 0);
  fill(shootSpeedImage.get(), entry ? entry->shootSpeedValue : 0);
  fill(reloadTimeImage.get(), entry ? entry->reloadTimeValue : 0);
  fill(spareAmmoImage.get(), entry ? entry->spareAmmoValue : 0);
}

std::shared_ptr<Sprite> WeaponInfo::SpriteOf(const WeaponEntry* entry) {
  GameObject* t = entry ? entry->prefab.get() : nullptr;
  Weapon* w = t ? t->GetComponent<Weapon>() : nullptr;
  return w ? w->uiSprite : nullptr;
}

}  // namespace fp
