/*
 * Turns canvas draw lists into the vertices, indices and commands of an overlay batch.
 * AppendCanvasOverlay places each quad in target pixels, then either extends the last command or
 * opens a new one, with SameSource deciding which. EnsureCanvasOverlay registers a callback that
 * rebuilds the draw lists each time it is asked for a batch, so nothing is kept between calls.
 * Quads must stay in list order, because later ones draw over earlier ones.
 */
#include "engine/ui/canvas_overlay.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"

namespace fp {

namespace {

// A command stores no kind, so the kind is told from which of its texture and image key is set.
// Two unclipped quads match whatever their clip rects hold.
bool SameSource(const OverlayCommand& c, const UiQuad& q) {
  bool clipSame = c.clipped == q.clipped && (!q.clipped || c.clipRect == q.clipRect);
  if (!clipSame) return false;
  switch (q.kind) {
    case UiTextureKind::Texture: return c.texture == q.texture && !c.image.key;
    case UiTextureKind::FontAtlas: return !c.texture && c.image.key == q.fontAtlas;
    case UiTextureKind::None: return !c.texture && !c.image.key;
  }
  return false;
}

}  // namespace

void AppendCanvasOverlay(const std::vector<CanvasDrawList>& lists, Vector2 canvasScreen, Vector2 targetScreen,
                         OverlayBatch& out) {
  // A canvas 1920 wide on a target 960 wide gives 0.5, so x = 400 lands at 200. A zero canvas size
  // falls back to 1 instead of dividing by zero.
  const float sx = canvasScreen.x > 0 ? targetScreen.x / canvasScreen.x : 1.0f;
  const float sy = canvasScreen.y > 0 ? targetScreen.y / canvasScreen.y : 1.0f;
  Camera* cam = nullptr;
  for (const CanvasDrawList& list : lists) {
    const bool world = list.renderMode == RenderMode::WorldSpace;
    // The main camera is looked up only once a world-space list turns up, then reused for later
    // lists.
    if (world && !cam && !(cam = Camera::main())) continue;
    for (const UiQuad& q : list.quads) {
      if (q.kind == UiTextureKind::FontAtlas && !q.fontAtlas) continue;
      std::array<Vector2, 4> p;
      bool visible = true;
      for (int i = 0; i < 4; ++i) {
        const Vector3& v = q.position[static_cast<size_t>(i)];
        if (world) {
          Vector3 s = cam->WorldToScreenPoint(v);
          visible = visible && s.z > 0.0f;
          p[static_cast<size_t>(i)] = Vector2(s.x, s.y);
        } else {
          p[static_cast<size_t>(i)] = Vector2(v.x * sx, v.y * sy);
        }
      }
      // One corner at or behind the camera drops the whole quad; it is not cut at the camera
      // plane.
      if (!visible) continue;
      // A world-space clip rect is in canvas units, not pixels: not applied there.
      const bool clipped = q.clipped && !world;
      // The comparison copy carries the clip rect in target pixels, the space in which commands
      // store theirs.
      UiQuad key = q;
      key.clipped = clipped;
      if (clipped) key.clipRect = Rect(q.clipRect.x * sx, q.clipRect.y * sy, q.clipRect.width * sx, q.clipRect.height * sy);
      // A command covers one unbroken index range. If something else was appended to the batch
      // after the last command, that command can't grow and a new one starts.
      if (out.commands.empty() || !SameSource(out.commands.back(), key) ||
          out.commands.back().firstIndex + out.commands.back().indexCount != out.indices.size()) {
        OverlayCommand c;
        c.firstIndex = static_cast<uint32_t>(out.indices.size());
        c.clipped = clipped;
        c.clipRect = key.clipRect;
        if (q.kind == UiTextureKind::Texture) c.texture = q.texture;
        if (q.kind == UiTextureKind::FontAtlas) {
          const GlyphAtlas* a = q.fontAtlas;
          c.image = OverlayImage{a, a->pixels(), a->width(), a->height(), 1, static_cast<uint64_t>(a->version())};
        }
        out.commands.push_back(c);
      }
      // Indices count from the start of the whole batch: with 4 vertices present, the quad adds 4,
      // 5, 6, 4, 6, 7.
      const uint32_t base = static_cast<uint32_t>(out.vertices.size());
      const Color32 col(q.color);
      for (int i = 0; i < 4; ++i)
        out.vertices.push_back(OverlayVertex{p[static_cast<size_t>(i)], q.uv[static_cast<size_t>(i)], col});
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
      out.commands.back().indexCount += 6;
    }
  }
}

namespace detail {

void EnsureCanvasOverlay() {
  // The static's initializer runs once, so repeated calls register a single source.
  static const int id = ScreenOverlays::Add(OverlayStage::Ui, 0, [](OverlayBatch& out) {
    std::vector<CanvasDrawList> lists = Canvas::BuildDrawLists();
    AppendCanvasOverlay(lists, Canvas::screenSize(),
                        Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), out);
  });
  (void)id;
}

}  // namespace detail

}  // namespace fp
