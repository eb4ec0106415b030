#pragma once
// Registers the weapon subsystem's lock-on, projectile, melee, thrown, toggled, sighting and
// light-flash components by name with their reflected fields (the weapon, its catalogue, decals
// and pools are registered with the game's other components).

namespace fp {

void RegisterWeaponComponents();

}  // namespace fp
