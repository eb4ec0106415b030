#pragma once
// Small value types shared by the widgets: text anchors, paddings, textures and sprites.
#include <memory>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace fp {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// 0, 0.5 or 1 for the horizontal (x) and vertical (y, 1 = top) placement of an anchor.
Vector2 TextAnchorAlignment(TextAnchor a);

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// A texture the renderer owns; the UI only passes it through. `handle` is the renderer's own
// object (null draws as plain white), width and height are in pixels.
struct TextureRef {
  const void* handle = nullptr;
  int width = 0;
  int height = 0;
  bool operator==(const TextureRef&) const = default;
};

// A region of a texture drawn by an Image. rect is in texture pixels; border (left, bottom,
// right, top) in pixels is what a sliced image keeps unscaled.
struct Sprite {
  std::string name;
  TextureRef texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> Create(TextureRef texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f) {
    auto s = std::make_shared<Sprite>();
    s->texture = texture;
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
};

}  // namespace fp
