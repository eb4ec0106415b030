#pragma once

namespace fp {
// The match screens' component types: the scoreboard, the battle plan, the strategy screen, its
// order points and the squad leader kit, the configure-flags screen, the objectives and flag
// markers, the spectator.
void RegisterScreenComponents();
}  // namespace fp
