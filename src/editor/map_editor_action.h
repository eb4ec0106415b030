#pragma once
// The editing actions that an editor object can refuse, as bits.
#include <cstdint>

namespace fp {

enum class MapEditorAction : uint32_t { None = 0, Translate = 1, Rotate = 2, Scale = 4, Delete = 8, Clone = 16, Place = 32 };

constexpr MapEditorAction operator|(MapEditorAction a, MapEditorAction b) {
  return static_cast<MapEditorAction>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Meets(MapEditorAction a, MapEditorAction b) { return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0; }

}  // namespace fp
