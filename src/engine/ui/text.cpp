/*
 * Lays out a string with the component's settings and uses the result for size queries and for
 * drawing. Settings gathers the fields into one bundle, and the callers override what their query
 * needs before LayoutText runs. Preferred sizes are cached because they depend on few inputs,
 * while Layout and PopulateQuads lay the text out again on each call. Drawing emits world-space
 * quads, with outline copies placed ahead of the glyphs.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace fp {

TextSettings Text::Settings(Vector2 extents) const {
  TextSettings s;
  s.font = font.get();
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.richText = supportRichText;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.extents = extents;
  // White keeps the component's colour out of the layout; PopulateQuads multiplies it in later, so
  // recolouring does not discard cached measurements.
  s.color = Color::white();
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  return s;
}

float Text::pixelsPerUnit() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

TextLayout Text::Layout() const {
  RectTransform* rt = rectTransform();
  return LayoutText(text_, Settings(rt ? rt->rect().size() : Vector2::zero()));
}

namespace {
// Forms part of the cache key in Measured. A new setting that affects layout has to be compared
// here too, or a stale size is returned.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.richText == b.richText &&
         a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
         a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
         a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a && a.bestFit == b.bestFit &&
         a.minSize == b.minSize && a.maxSize == b.maxSize;
}
}  // namespace

// The width flag is not part of the key, so a Measure must always be used with the same flag;
// width and height have one each.
float Text::Measured(Measure& m, TextSettings s, bool width) const {
  // The layout falls back to the default font itself; resolved here so that a new default font
  // is a new key.
  std::shared_ptr<Font> f = font ? font : Font::Default();
  s.font = f.get();
  if (m.valid && m.font == f && m.text == text_ && SameSettings(m.settings, s)) return m.value;
  const TextLayout L = LayoutText(text_, s);
  m.text = text_;
  m.settings = s;
  // Holding a share of the font also keeps its address from being reused by another font, which
  // would make the pointer comparison match wrongly.
  m.font = std::move(f);
  m.value = width ? L.preferredWidth : L.preferredHeight;
  m.valid = true;
  return m.value;
}

float Text::preferredWidth() const {
  TextSettings s = Settings(Vector2::zero());
  s.bestFit = false;
  // The extents are zero here, so wrapping has to be off for the text to be measured on unbroken
  // lines. Best fit is off so that the set font size counts.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  return Measured(widthMeasure_, s, true);
}

float Text::GetPreferredHeight(float width) const {
  // The height extent is fixed at 0, so changing the rect's height alone does not force a new
  // measurement.
  TextSettings s = Settings(Vector2(width, 0.0f));
  s.bestFit = false;
  return Measured(heightMeasure_, s, false);
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  return GetPreferredHeight(rt ? rt->rect().width : 0.0f);
}

std::vector<int> Text::lineStartIndices() const {
  std::vector<int> out;
  // Binding the loop to a data member of the returned layout keeps the whole temporary alive until
  // the loop ends.
  for (auto& l : Layout().lines) out.push_back(l.startCharIdx);
  return out;
}

void Text::PopulateQuads(std::vector<UiQuad>& out) const {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  std::shared_ptr<Font> f = font ? font : Font::Default();
  Rect r = rt->rect();
  TextSettings s = Settings(r.size());
  s.font = f.get();
  TextLayout L = LayoutText(text_, s);
  Color base = drawColor();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // Layout x counts from the left edge and y from the top edge, with negative values going down: y
  // -20 in a rect whose top is at 50 lands at local 30.
  auto world = [&](float x, float y) { return m.MultiplyPoint3x4(Vector3(r.x + x, r.yMax() + y, 0)); };
  // The list may already hold other quads. An index is kept because push_back can invalidate
  // iterators.
  const size_t firstGlyph = out.size();
  for (const TextGlyph& g : L.glyphs) {
    Color c(g.color.r * base.r, g.color.g * base.g, g.color.b * base.b, g.color.a * base.a);
    UiQuad q;
    q.source = this;
    if (g.spriteIndex >= 0) {
      // A missing sprite is skipped after layout, so its space stays empty and the other glyphs do
      // not move.
      if (g.spriteIndex >= static_cast<int>(inlineSprites.size()) || !inlineSprites[g.spriteIndex]) continue;
      const Sprite& sp = *inlineSprites[g.spriteIndex];
      Rect gr = g.rect;
      q.position = {world(gr.x, gr.y), world(gr.x, gr.yMax()), world(gr.xMax(), gr.yMax()), world(gr.xMax(), gr.y)};
      const bool sized = sp.texture && sp.texture->width() > 0 && sp.texture->height() > 0;
      float tw = sized ? static_cast<float>(sp.texture->width()) : 1.0f;
      float th = sized ? static_cast<float>(sp.texture->height()) : 1.0f;
      // Converts pixels to texture fractions: a sprite at x 64 and 32 wide in a 256-wide texture
      // covers u 0.25..0.375. Without a usable size the full 0..1 range is used, which avoids
      // dividing by zero.
      Rect uv = sized ? Rect(sp.rect.x / tw, sp.rect.y / th, sp.rect.width / tw, sp.rect.height / th)
                                     : Rect(0, 0, 1, 1);
      q.uv = {Vector2(uv.x, uv.y), Vector2(uv.x, uv.yMax()), Vector2(uv.xMax(), uv.yMax()), Vector2(uv.xMax(), uv.y)};
      // Sprites take the component's colour but not the glyph's own colour from the layout.
      q.color = Color(base.r, base.g, base.b, base.a);
      q.kind = sp.texture ? UiTextureKind::Texture : UiTextureKind::None;
      q.texture = sp.texture.get();
    } else {
      const AtlasGlyph& ag = f->GetAtlasGlyph(g.codepoint, g.size);
      if (!ag.valid) continue;
      // Bold widens the quad by one unit with unchanged texture coordinates, so the glyph is
      // stretched.
      float x0 = g.rect.x + ag.xoff, x1 = x0 + ag.width + (g.bold ? 1.0f : 0.0f);
      // The offset runs downward from the baseline to the glyph's top: baseline -20, offset -12
      // and height 16 give a top of -8 and a bottom of -24.
      float y1 = g.baseline - ag.yoff, y0 = y1 - ag.height;
      // Italic leans the top edge to the right.
      float lean = g.italic ? ag.height * 0.2f : 0.0f;
      q.position = {world(x0, y0), world(x0 + lean, y1), world(x1 + lean, y1), world(x1, y0)};
      // Atlas rows run top to bottom, so v grows downward.
      q.uv = {Vector2(ag.uv.x, ag.uv.yMax()), Vector2(ag.uv.x, ag.uv.y), Vector2(ag.uv.xMax(), ag.uv.y),
              Vector2(ag.uv.xMax(), ag.uv.yMax())};
      q.color = c;
      q.kind = UiTextureKind::FontAtlas;
      // The quad stores a plain pointer and the local share of the font ends with this call, so
      // something else must keep the font alive while the quads are in use.
      q.fontAtlas = &f->atlas();
    }
    AddClip(q);
    out.push_back(q);
  }
  if (outlineWidth <= 0.0f || out.size() == firstGlyph) return;
  // The outline: every glyph's copy in the outline colour at eight offsets around it, drawn
  // before all the glyphs so no rim covers a neighbouring letter.
  const Vector3 ox = m.MultiplyVector(Vector3(outlineWidth, 0, 0)), oy = m.MultiplyVector(Vector3(0, outlineWidth, 0));
  const Color rim(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * base.a);
  // Collected apart from the list being walked; appending there would extend the loop and outline
  // the outlines.
  std::vector<UiQuad> rims;
  for (size_t i = firstGlyph; i < out.size(); ++i) {
    // Inline sprites get no outline.
    if (out[i].kind != UiTextureKind::FontAtlas) continue;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        UiQuad q = out[i];
        const Vector3 shift = ox * static_cast<float>(dx) + oy * static_cast<float>(dy);
        for (Vector3& corner : q.position) corner += shift;
        // The glyph's alpha already includes the base alpha, as does the rim's, so one is divided
        // out. With outline 0.8, base 0.5 and glyph 0.5: 0.4 * 0.25 / 0.5 = 0.2. The lower bound
        // prevents division by zero for fully transparent text.
        q.color = Color(rim.r, rim.g, rim.b, rim.a * out[i].color.a / std::max(base.a, 0.0001f));
        rims.push_back(q);
      }
  }
  // Inserted where this text begins, so the rims lie behind its glyphs and sprites but stay after
  // quads that were already in the list.
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(firstGlyph), rims.begin(), rims.end());
}

}  // namespace fp
