/*
 * Turns a part while its weapon's trigger is held, easing the speed in and out.
 */
#include "weapons/spin_when_holding_fire.h"

#include <exception>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"

namespace fp {

void SpinWhenHoldingFire::Update() {
  try {
    Weapon* w = weapon.get();
    if (!w) throw std::runtime_error("SpinWhenHoldingFire has no weapon");
    const float dt = Time::deltaTime();
    const bool spinning = w->holdingFire && w->unholstered;
    // With spinUpRate 1, a 0.02 s frame moves spin by 0.02, so full speed takes one second;
    // holstering also runs it down.
    spin = Mathf::MoveTowards(spin, spinning ? 1.0f : 0.0f, spinUpRate * dt);
    transform()->SetLocalEulerAngles(transform()->localEulerAngles() + rotation * (spin * dt));
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

}  // namespace fp
