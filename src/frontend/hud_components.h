#pragma once
// Registers the match screens: HUD, minimap, loadout, kill camera, loading screen and the small UI widgets by name with their reflected fields.

namespace fp {

void RegisterHudComponents();

}  // namespace fp
