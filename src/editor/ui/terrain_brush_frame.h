#pragma once
// What a terrain brush needs of one frame: where the cursor ray met the terrain (or its base
// plane), whether that point is on the terrain itself, whether the button is held in the scene,
// whether left Ctrl is held (lower while raising, sample while flattening) and the time step.
#include "engine/math/vector3.h"

namespace fp {

struct TerrainBrushFrame {
  Vector3 point;
  bool onTerrain = false;
  bool drag = false;
  bool modifier = false;
  float deltaTime = 0.0f;
};

}  // namespace fp
