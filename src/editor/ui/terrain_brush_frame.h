#pragma once
// What a terrain brush needs of one frame, as the terrain tool hands it over: where the cursor
// ray met the terrain (or its base plane), whether that point is on the terrain itself, whether
// the button is held in the scene, whether left Ctrl is held (lower while raising, sample while
// flattening) and the time step.
#include "editor/terrain_tool.h"

namespace fp {

using TerrainBrushFrame = TerrainToolFrame;

}  // namespace fp
