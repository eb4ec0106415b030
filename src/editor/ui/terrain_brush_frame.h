#pragma once
// What a terrain brush needs of one frame, as the terrain tool hands it over: where the cursor
// ray met the terrain (or its base plane), whether that point is on the terrain itself, whether
// the button is held in the scene, whether left Ctrl is held (lower while raising, sample while
// flattening) and the time step.
// The tool header hands out its gizmo by an inline accessor, which needs the gizmo type.
#include "editor/abstract_gizmo.h"
#include "editor/terrain_tool.h"

namespace fp {

using TerrainBrushFrame = TerrainToolFrame;

}  // namespace fp
