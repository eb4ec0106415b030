#pragma once
// Image draws a sprite (or plain colour) simple, nine-sliced or filled; RawImage draws a texture
// with a uv rect.
#include <memory>

#include "engine/ui/graphic.h"

namespace fp {

class Image : public Graphic {
 public:
  // Sprites are assets that code hands over.
  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("fillCenter", fillCenter);
    v("preserveAspect", preserveAspect);
    v("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
    ReflectProperty(v, "fillAmount", fillAmount_, [this](float f) { SetFillAmount(f); });
  }
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: Horizontal Left 0/Right 1; Vertical Bottom 0/Top 1; Radial90 corners
  // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180/360 Bottom 0, Left 1, Top 2, Right 3.

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  float alphaHitTestMinimumThreshold = 0.0f;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  bool hasBorder() const;
  float pixelsPerUnit() const;

  void SetNativeSize() override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  void PopulateQuads(std::vector<UiQuad>& out) const override;

 private:
  Rect DrawRect() const;  // the local rect drawn, after preserveAspect
  void PopulateSliced(std::vector<UiQuad>& out, const Rect& r, const Rect& uv) const;
  void PopulateFilled(std::vector<UiQuad>& out, const Rect& r, const Rect& uv) const;
  float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
 public:
  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("uvRect", uvRect);
  }
  // A Texture2D or a RenderTexture; none draws as plain white.
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  void SetNativeSize() override;
  void PopulateQuads(std::vector<UiQuad>& out) const override;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(Image::Type, Simple, Sliced, Tiled, Filled)
FP_REFLECT_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace fp
