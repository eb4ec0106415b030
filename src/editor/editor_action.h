#pragma once
// The editing actions that an editor object can refuse, as bits.
#include <cstdint>

namespace fp {

enum class MapEditorAction : uint32_t { None = 0, Translate = 1, Rotate = 2, Scale = 4, Delete = 8, Clone = 16, Place = 32 };

constexpr MapEditorAction operator|(MapEditorAction a, MapEditorAction b) {
  return static_cast<MapEditorAction>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Meets(MapEditorAction a, MapEditorAction b) { return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0; }

// The layers the editor puts its own objects on.
struct EditorLayers {
  static constexpr int WATER = 4;        // the built-in "Water" layer
  static constexpr int SELECTABLE = 26;  // the selection copies that clicks are cast against
  static constexpr int GIZMO = 27;       // gizmo parts
  static constexpr int TERRAIN = 28;     // the editor terrain
  static constexpr int PREVIEW = 29;     // template previews and the preview camera
  static constexpr int Mask(int layer) { return 1 << layer; }
};

}  // namespace fp
