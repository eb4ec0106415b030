/*
 * Turns a sprite or texture, a rect and fill settings into quads appended to the caller's list.
 * Image::PopulateQuads picks one route by type: nine-slice, partial fill or a single quad. The
 * helpers append geometry, uvs and colour, and the caller then stamps the texture on whatever they
 * added. Sprite pixels become local units through pixelsPerUnit, which both the preferred sizes
 * and the nine-slice borders divide by.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace fp {

namespace {
// Divides the sprite's pixel rect by the texture size: x 64 and width 64 in a 256 wide texture
// give 0.25 and 0.25. A missing or zero-sized texture yields the full unit rect, which also avoids
// dividing by zero.
Rect SpriteUv(const Sprite* s) {
  if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return Rect(0, 0, 1, 1);
  float w = static_cast<float>(s->texture->width()), h = static_cast<float>(s->texture->height());
  return Rect(s->rect.x / w, s->rect.y / h, s->rect.width / w, s->rect.height / h);
}
}  // namespace

// The clamp keeps fillAmount_ within 0 to 1, so a radial sweep can't pass the method's full angle.
// Reflect writes through here for the same reason.
void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

// One positive side is enough. PopulateSliced dereferences the sprite without a check, so this
// test is also what keeps a null sprite away from it.
bool Image::hasBorder() const {
  auto& s = activeSprite();
  return s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
}

// Sprite pixels per local unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels span 32 units. Without a sprite or canvas, 100 stands in for that side, and the floor on
// the reference prevents division by zero.
float Image::pixelsPerUnit() const {
  auto& s = activeSprite();
  float spritePpu = s ? s->pixelsPerUnit : 100.0f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit : 100.0f;
  return spritePpu / std::max(ref, 0.0001f);
}

float Image::preferredWidth() const {
  auto& s = activeSprite();
  return s ? s->rect.width / pixelsPerUnit() : 0.0f;
}
float Image::preferredHeight() const {
  auto& s = activeSprite();
  return s ? s->rect.height / pixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !activeSprite()) return;
  // The anchors are brought together first so that the size delta is the whole size, not an amount
  // added to an anchored span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

// Fits the sprite's ratio inside the rect and centres it. A 200 by 100 sprite in a 100 by 100 rect
// has ratio 2 against 1, so the height becomes 50 and y moves up by 25. Callers must have checked
// that rectTransform() is not null.
Rect Image::DrawRect() const {
  Rect r = rectTransform()->rect();
  auto& s = activeSprite();
  if (!preserveAspect || !s || s->rect.height <= 0 || r.height <= 0) return r;
  float spriteRatio = s->rect.width / s->rect.height;
  float rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  }
  return r;
}

void Image::PopulateQuads(std::vector<UiQuad>& out) const {
  if (!rectTransform()) return;
  auto& s = activeSprite();
  Rect r = DrawRect();
  Rect uv = SpriteUv(s.get());
  // The list may already hold other graphics' quads, so only those from this index on get this
  // image's texture.
  size_t first = out.size();
  // Slicing takes the full rect, not the aspect-fitted one, so preserveAspect has no effect on it.
  if (type == Type::Sliced && hasBorder()) PopulateSliced(out, rectTransform()->rect(), uv);
  else if (type == Type::Filled) PopulateFilled(out, r, uv);
  else out.push_back(MakeQuad(r, uv, drawColor()));
  for (size_t i = first; i < out.size(); ++i) {
    out[i].kind = s && s->texture ? UiTextureKind::Texture : UiTextureKind::None;
    // Only a raw pointer is handed over: the sprite must keep its texture alive while the quads
    // are in use.
    if (s) out[i].texture = s->texture.get();
  }
}

void Image::PopulateSliced(std::vector<UiQuad>& out, const Rect& r, const Rect& uv) const {
  const Sprite& s = *activeSprite();
  float ppu = pixelsPerUnit();
  // Border in local units (left, bottom, right, top), shrunk when the rect is too small.
  float bl = s.border.x / ppu, bb = s.border.y / ppu, br = s.border.z / ppu, bt = s.border.w / ppu;
  // Borders that don't fit are scaled together: 30 and 30 in a rect 40 wide get a factor of 2/3
  // and become 20 each. The middle column then has no width and the loop skips it.
  float sx = bl + br > r.width && bl + br > 0 ? r.width / (bl + br) : 1.0f;
  float sy = bb + bt > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.0f;
  bl *= sx; br *= sx; bb *= sy; bt *= sy;
  float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
  float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
  float tw = s.texture && s.texture->width() > 0 ? static_cast<float>(s.texture->width()) : s.rect.width;
  float th = s.texture && s.texture->height() > 0 ? static_cast<float>(s.texture->height()) : s.rect.height;
  // The uvs use the unshrunk border, so a shrunk border squeezes its art instead of cropping it.
  float us[4] = {uv.x, uv.x + s.border.x / tw, uv.xMax() - s.border.z / tw, uv.xMax()};
  float vs[4] = {uv.y, uv.y + s.border.y / th, uv.yMax() - s.border.w / th, uv.yMax()};
  Color c = drawColor();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      Rect cell = Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]);
      if (cell.width <= 0 || cell.height <= 0) continue;
      out.push_back(MakeQuad(cell, Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c));
    }
}

void Image::PopulateFilled(std::vector<UiQuad>& out, const Rect& r, const Rect& uv) const {
  float f = fillAmount_;
  if (f <= 0.0f) return;
  Color c = drawColor();
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // Rect and uv are cut by the same fraction, so the sprite is uncovered, not squashed. With
    // fill 0.25, origin 1 and a rect from 0 to 100, the quad spans 75 to 100 and takes the last
    // quarter of the uvs.
    Rect pr = r, pu = uv;
    if (fillMethod == FillMethod::Horizontal) {
      pr.width *= f;
      pu.width *= f;
      if (fillOrigin == 1) {
        pr.x = r.xMax() - pr.width;
        pu.x = uv.xMax() - pu.width;
      }
    } else {
      pr.height *= f;
      pu.height *= f;
      if (fillOrigin == 1) {
        pr.y = r.yMax() - pr.height;
        pu.y = uv.yMax() - pu.height;
      }
    }
    out.push_back(MakeQuad(pr, pu, c));
    return;
  }
  // Radial fills: a fan of triangles from the centre (Radial360), an edge midpoint (Radial180) or
  // a corner (Radial90), sweeping `fill` of the method's full angle from the origin side.
  float full = fillMethod == FillMethod::Radial90 ? 90.0f : fillMethod == FillMethod::Radial180 ? 180.0f : 360.0f;
  Vector2 centre;
  float startAngle;  // degrees, counter-clockwise from +X
  if (fillMethod == FillMethod::Radial360) {
    centre = r.center();
    static const float starts[4] = {-90.0f, 180.0f, 90.0f, 0.0f};
    // Clamping the origin keeps the table lookup in range for values set from outside.
    startAngle = starts[std::clamp(fillOrigin, 0, 3)];
  } else if (fillMethod == FillMethod::Radial180) {
    static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    Vector2 m = mids[std::clamp(fillOrigin, 0, 3)];
    centre = {r.x + r.width * m.x, r.y + r.height * m.y};
    // These starts suit a clockwise sweep: from the bottom midpoint it runs from 180 down to 0,
    // passing 90, which stays inside the rect.
    static const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
    startAngle = starts[std::clamp(fillOrigin, 0, 3)];
  } else {
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vector2 m = corners[std::clamp(fillOrigin, 0, 3)];
    centre = {r.x + r.width * m.x, r.y + r.height * m.y};
    static const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    startAngle = starts[std::clamp(fillOrigin, 0, 3)];
  }
  float dir = fillClockwise ? -1.0f : 1.0f;
  // Partial fans start counter-clockwise fills from the far edge of their span.
  if (fillMethod != FillMethod::Radial360 && !fillClockwise) startAngle -= full;
  // The point where a ray from the centre leaves the rect.
  auto edge = [&](float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    // The nearest side the ray faces wins. At 45 degrees from the centre of a 100 by 60 rect, the
    // top is about 42 away and the right side about 71, so t is 42. Near-zero components are
    // skipped to avoid dividing by them.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
    return centre + d * std::max(t, 0.0f);
  };
  // Mapping each point by its place in the rect keeps the sprite still while the fan uncovers it.
  auto toUv = [&](Vector2 p) {
    Vector2 n = Rect::PointToNormalized(r, p);
    return Vector2(uv.x + n.x * uv.width, uv.y + n.y * uv.height);
  };
  // Each step covers at most 7.5 degrees, which keeps the rim close to the rect's outline: half of
  // a Radial360 takes 180 / 7.5 = 24 steps. A tiny fill still gets one.
  int segments = std::max(1, static_cast<int>(std::ceil(f * full / 7.5f)));
  const Matrix4x4& m = transform()->localToWorldMatrix();
  float sweep = f * full;
  for (int i = 0; i < segments; ++i) {
    float a0 = startAngle + dir * sweep * i / segments;
    float a1 = startAngle + dir * sweep * (i + 1) / segments;
    Vector2 p0 = edge(a0), p1 = edge(a1);
    UiQuad q;
    // The last corner is repeated, which collapses the quad into a triangle. These quads bypass
    // MakeQuad, so the world transform, source and clip are set by hand here.
    q.position = {m.MultiplyPoint3x4(Vector3(centre.x, centre.y, 0)), m.MultiplyPoint3x4(Vector3(p0.x, p0.y, 0)),
                  m.MultiplyPoint3x4(Vector3(p1.x, p1.y, 0)), m.MultiplyPoint3x4(Vector3(p1.x, p1.y, 0))};
    q.uv = {toUv(centre), toUv(p0), toUv(p1), toUv(p1)};
    q.color = c;
    q.source = this;
    AddClip(q);
    out.push_back(q);
  }
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture || texture->width() <= 0) return;
  rt->SetAnchorMax(rt->anchorMin());
  // The size covers just the part shown: a 256 wide texture with a uv width of 0.5 becomes 128
  // wide.
  rt->SetSizeDelta(Vector2(static_cast<float>(texture->width()) * uvRect.width,
                           static_cast<float>(texture->height()) * uvRect.height));
}

void RawImage::PopulateQuads(std::vector<UiQuad>& out) const {
  if (!rectTransform()) return;
  UiQuad q = MakeQuad(rectTransform()->rect(), uvRect, drawColor());
  q.kind = texture ? UiTextureKind::Texture : UiTextureKind::None;
  q.texture = texture.get();
  out.push_back(q);
}

}  // namespace fp
