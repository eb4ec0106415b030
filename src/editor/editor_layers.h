#pragma once
#include "editor/utils.h"

namespace fp {

// The layers the editor puts its own objects on (the editor's reserved layers, plus the built-in
// water layer the navigation rebuild moves the water to).
struct EditorLayers {
  static constexpr int WATER = 4;
  static constexpr int SELECTABLE = Layers::SELECTABLE;
  static constexpr int GIZMO = Layers::GIZMO_PART;
  static constexpr int TERRAIN = Layers::TERRAIN;
  static constexpr int PREVIEW = Layers::PREVIEW;
  static constexpr int Mask(int layer) { return 1 << layer; }
};

}  // namespace fp
