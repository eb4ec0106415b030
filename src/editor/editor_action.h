#pragma once
// The editing actions that an editor object can refuse, as bits.
#include <cstdint>

#include "editor/utils.h"

namespace fp {

enum class MapEditorAction : uint32_t { None = 0, Translate = 1, Rotate = 2, Scale = 4, Delete = 8, Clone = 16, Place = 32 };

constexpr MapEditorAction operator|(MapEditorAction a, MapEditorAction b) {
  return static_cast<MapEditorAction>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Meets(MapEditorAction a, MapEditorAction b) { return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0; }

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
