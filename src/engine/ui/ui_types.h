#pragma once
// Small value types shared by the widgets: text anchors, paddings and sprites.
#include <memory>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/text_anchor.h"
#include "engine/render/texture.h"

namespace fp {

// 0, 0.5 or 1 for the horizontal (x) and vertical (y, 1 = top) placement of an anchor.
Vector2 TextAnchorAlignment(TextAnchor a);

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  template <class V>
  void Reflect(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// A region of a texture drawn by an Image (no texture draws as plain white). rect is in texture
// pixels; border (left, bottom,
// right, top) in pixels is what a sliced image keeps unscaled.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
};

}  // namespace fp
