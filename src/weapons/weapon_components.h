#pragma once
// Registers the weapon subsystem's components by name with their reflected fields: the weapon, its
// catalogue, decals and pools, and the lock-on, projectile, melee, thrown, toggled, sighting and
// light-flash components.

namespace fp {

void RegisterWeaponComponents();

}  // namespace fp
