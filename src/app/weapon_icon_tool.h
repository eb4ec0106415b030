#pragma once
// The program's weapon-icon mode (`flagpoint --weapon-icons DIR`): every catalogue weapon
// photographed by the weapon photo tool, one PNG per weapon template in DIR (the content's
// textures/weapons/ folder; tools/make_weapon_icons.sh runs it).
#include <string>

namespace fp::app {

// Writes the pictures offscreen; returns 0 when every one was written, 1 otherwise (the faults
// logged).
int WriteWeaponIcons(const std::string& folder);

}  // namespace fp::app
