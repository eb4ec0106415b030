#pragma once
// The base of everything a canvas draws: a colour, a raycast-target switch and colour/alpha
// cross-fades (on the game clock or the unscaled clock). Subclasses add their quads.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/draw_list.h"

namespace fp {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "color", color_, [this](const Color& c) { SetColor(c); });
    v("raycastTarget", raycastTarget);
    v("maskable", maskable);
  }
  // A graphic is in the Update pass only while it fades.
  Graphic() { SetPassesPaused(CB_UPDATE, true); }
  Graphic(const Graphic&) = default;

  const Color& color() const { return color_; }
  virtual void SetColor(const Color& c) { color_ = c; }
  bool raycastTarget = true;
  bool maskable = true;

  RectTransform* rectTransform() const;
  // The nearest enabled canvas in the parents.
  Canvas* canvas() const;
  // The index of this graphic in its canvas's draw order, -1 when it is not drawn.
  int depth() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  bool IsDestroyed() const { return IsPendingDestroy(); }

  // Fades the tint multiplied onto the colour. useAlpha/useRGB pick the channels that fade.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The current cross-fade tint (white when no fade ran).
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) {
    tint_ = c;
    SetFading(false);
  }
  // The colour drawn: colour x tint x canvas-group alpha.
  Color drawColor() const;

  // Whether a screen point hits this graphic (active, raycast target, inside its rect, inside every
  // clipping mask above it, and not under a canvas group that lets raycasts through).
  virtual bool Raycast(Vector2 screenPoint) const;
  // Appends this graphic's quads (in canvas world space) to a draw list.
  virtual void PopulateQuads(std::vector<UiQuad>& out) const;
  virtual void SetNativeSize() {}

  // Layout inputs (ILayoutElement); -1 means "no opinion".
  virtual float preferredWidth() const { return 0.0f; }
  virtual float preferredHeight() const { return 0.0f; }
  virtual float minWidth() const { return 0.0f; }
  virtual float minHeight() const { return 0.0f; }

  // Steps the fade. Final: the graphic leaves the Update pass when no fade runs.
  void Update() final;

 protected:
  // A quad over a local rect with the given uv rect, in this graphic's world space.
  UiQuad MakeQuad(const Rect& local, const Rect& uv, const Color& color) const;
  void AddClip(UiQuad& q) const;

 private:
  void SetFading(bool fading) {
    fading_ = fading;
    SetPassesPaused(CB_UPDATE, !fading);
  }
  Color color_ = Color::white();
  Color tint_ = Color::white();
  Color fadeFrom_, fadeTo_;
  float fadeDuration_ = 0.0f, fadeElapsed_ = 0.0f;
  bool fading_ = false, fadeUnscaled_ = false;
};

// Clips the graphics below it to its rect (for scroll views); points outside do not hit them.
class RectMask2D : public Behaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  RectTransform* rectTransform() const;
};

}  // namespace fp
