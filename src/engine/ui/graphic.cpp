/*
 * Gives canvas graphics their canvas lookup, draw-order depth, tint fades, hit tests and clipped
 * quads. CrossFadeColor records a fade and joins the Update pass; Update moves the tint until the
 * fade ends and then leaves the pass. PopulateQuads takes its colour from drawColor, which
 * includes that tint, and MakeQuad adds the clip rect. Raycast and AddClip each walk up the
 * parents looking for active RectMask2D components.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace fp {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// The walk starts at the graphic's own object and passes over disabled canvases to reach an outer
// one.
Canvas* Graphic::canvas() const {
  for (GameObject* go = gameObject(); go; go = go->Parent())
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

int Graphic::depth() const {
  Canvas* c = canvas();
  if (!c) return -1;
  // Nested canvases without their own sorting draw as part of their parent canvas.
  while (!c->isRootCanvas() && !c->overrideSorting) {
    // Starting one object up keeps the search from returning c itself, which would loop forever.
    GameObject* up = c->gameObject()->Parent();
    Canvas* next = up ? up->GetComponentInParent<Canvas>() : nullptr;
    if (!next) break;
    c = next;
  }
  // The list is fetched and searched linearly on each call, so the cost grows with the canvas's
  // graphics.
  auto list = c->GraphicsInOrder();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
  if (!useRGB && !useAlpha) return;
  // Starting from the current tint lets a new fade take over a running one without a jump.
  // Channels not selected hold the value they have now.
  Color to = tint_;
  if (useRGB) {
    to.r = target.r;
    to.g = target.g;
    to.b = target.b;
  }
  if (useAlpha) to.a = target.a;
  // Applying the target at once also keeps a zero duration out of the division in Update.
  if (duration <= 0.0f) {
    tint_ = to;
    SetFading(false);
    return;
  }
  fadeFrom_ = tint_;
  fadeTo_ = to;
  fadeDuration_ = duration;
  fadeElapsed_ = 0.0f;
  fadeUnscaled_ = ignoreTimeScale;
  SetFading(true);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The white RGB is ignored because useRGB is false.
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Update() {
  if (!fading_) return;
  fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  // With a duration of 0.5, 0.125 elapsed gives t = 0.25. The clamp stops a long frame from
  // overshooting the target.
  float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
  tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
  if (t >= 1.0f) SetFading(false);
}

Color Graphic::drawColor() const {
  Color c(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a);
  // The group scales alpha only: colour 0.8, tint 0.5 and group 0.5 draw at 0.2.
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

bool Graphic::Raycast(Vector2 sp) const {
  if (!IsActive() || !raycastTarget) return false;
  RectTransform* rt = rectTransform();
  if (!rt || !rt->ContainsScreenPoint(sp)) return false;
  if (!CanvasGroup::AllowsRaycasts(gameObject())) return false;
  // The point must lie inside each active mask, including one on the graphic's own object; a mask
  // without a RectTransform is ignored.
  for (GameObject* go = gameObject(); go; go = go->Parent()) {
    auto* m = go->GetComponent<RectMask2D>();
    if (m && m->isActiveAndEnabled() && m->rectTransform() && !m->rectTransform()->ContainsScreenPoint(sp))
      return false;
  }
  return true;
}

UiQuad Graphic::MakeQuad(const Rect& r, const Rect& uv, const Color& color) const {
  UiQuad q;
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // Corners run from (x, y) to (x, yMax), (xMax, yMax) and (xMax, y). The uv list must keep the
  // same order or the texture would be turned or mirrored.
  q.position = {m.MultiplyPoint3x4(Vector3(r.x, r.y, 0)), m.MultiplyPoint3x4(Vector3(r.x, r.yMax(), 0)),
                m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0)), m.MultiplyPoint3x4(Vector3(r.xMax(), r.y, 0))};
  q.uv = {Vector2(uv.x, uv.y), Vector2(uv.x, uv.yMax()), Vector2(uv.xMax(), uv.yMax()), Vector2(uv.xMax(), uv.y)};
  q.color = color;
  q.source = this;
  AddClip(q);
  return q;
}

void Graphic::AddClip(UiQuad& q) const {
  if (!maskable) return;
  for (GameObject* go = gameObject(); go; go = go->Parent()) {
    auto* m = go->GetComponent<RectMask2D>();
    if (!m || !m->isActiveAndEnabled() || !m->rectTransform()) continue;
    Rect r = m->rectTransform()->worldRect();
    if (!q.clipped) {
      q.clipped = true;
      q.clipRect = r;
    } else {
      // Further masks shrink the clip to the overlap: x ranges 0..100 and 60..150 leave 60..100.
      q.clipRect = Rect::MinMaxRect(std::max(q.clipRect.xMin(), r.xMin()), std::max(q.clipRect.yMin(), r.yMin()),
                                    std::min(q.clipRect.xMax(), r.xMax()), std::min(q.clipRect.yMax(), r.yMax()));
    }
  }
}

void Graphic::PopulateQuads(std::vector<UiQuad>& out) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  out.push_back(MakeQuad(rt->rect(), Rect(0, 0, 1, 1), drawColor()));
}

}  // namespace fp
