#pragma once
// Registers the weapon components by name with their reflected fields.

namespace fp {

void RegisterWeaponComponents();

}  // namespace fp
