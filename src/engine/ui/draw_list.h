#pragma once
// What a canvas hands to the renderer: quads in draw order, each with corners, texture coordinates,
// a colour (already multiplied by canvas-group alpha) and a texture. Corners are screen pixels
// (origin lower-left, Y up) for screen-space canvases and world units for world-space canvases.
// Draw each quad as the triangles (0, 1, 2) and (0, 2, 3), alpha-blended, in list order.
#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_types.h"

namespace fp {

class Canvas;
class GlyphAtlas;
class Graphic;

enum class UiTextureKind {
  None,       // plain white: multiply by colour only
  Texture,    // `texture` (from a Sprite or a RawImage)
  FontAtlas,  // `fontAtlas`: an 8-bit coverage bitmap, used as alpha
};

struct UiQuad {
  // Lower-left, upper-left, upper-right, lower-right (a triangle repeats its last corner).
  std::array<Vector3, 4> position;
  std::array<Vector2, 4> uv;
  Color color = Color::white();
  UiTextureKind kind = UiTextureKind::None;
  const Texture* texture = nullptr;
  const GlyphAtlas* fontAtlas = nullptr;
  // When clipped, only the part inside clipRect (same space as position) is drawn (scissor).
  bool clipped = false;
  Rect clipRect;
  const Graphic* source = nullptr;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

struct CanvasDrawList {
  const Canvas* canvas = nullptr;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  float planeDistance = 100.0f;
  std::vector<UiQuad> quads;
};

}  // namespace fp
