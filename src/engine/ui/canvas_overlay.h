#pragma once
// Hands the canvases to the render layer: each frame after the cameras the GPU device asks for
// the draw lists of every canvas and draws them as screen overlay triangles. Headless (null
// device) nothing is built.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/render/screen_overlay.h"
#include "engine/ui/draw_list.h"

namespace fp {

// Appends the quads of `lists` (back to front) as triangles (0, 1, 2), (0, 2, 3). Screen-space
// positions are scaled from the canvas screen size to the target size; world-space canvases are
// projected through the main camera (skipped without one, quads behind it dropped). Consecutive
// quads with the same texture and clip share one command.
void AppendCanvasOverlay(const std::vector<CanvasDrawList>& lists, Vector2 canvasScreen, Vector2 targetScreen,
                         OverlayBatch& out);

namespace detail {
// Registers the canvas overlay source with the render layer (once).
void EnsureCanvasOverlay();
}  // namespace detail

}  // namespace fp
