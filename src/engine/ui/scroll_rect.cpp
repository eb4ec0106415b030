/*
 * Scrolls a content rect behind a view by changing the content's anchored position. ContentBounds
 * and ViewBounds express both rects in the view's local space, and the edge corrections,
 * normalized positions and scrollbar sizes are all computed from that pair. Drags, the wheel and
 * the scrollbars move the content directly; LateUpdate then adds spring-back and inertia and
 * reports a changed normalized position. `velocity` links the drag to the glide after it, and
 * updatingBars_ stops scrollbar updates made here from returning as scroll requests.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace fp {

// Velocity, drag state and the listeners of onValueChanged are not taken over from the source.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Behaviour(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      horizontalScrollbarVisibility(o.horizontalScrollbarVisibility),
      verticalScrollbarVisibility(o.verticalScrollbarVisibility),
      horizontalScrollbarSpacing(o.horizontalScrollbarSpacing),
      verticalScrollbarSpacing(o.verticalScrollbarSpacing) {
  // The copy follows the same scrollbars with listeners of its own (a copied hierarchy then
  // re-points them at its own bars).
  HookScrollbar(o.hBar_.get(), 0);
  HookScrollbar(o.vBar_.get(), 1);
}

// A bar can outlive this object, so its listener is removed here; a bar that is already gone gives
// null and is skipped.
ScrollRect::~ScrollRect() {
  if (Scrollbar* s = hBar_.get()) s->onValueChanged.RemoveListener(hListener_);
  if (Scrollbar* s = vBar_.get()) s->onValueChanged.RemoveListener(vListener_);
}

Scrollbar* ScrollRect::horizontalScrollbar() const { return hBar_.get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return vBar_.get(); }

// The old listener must go before the slot and id are overwritten, as both are needed to remove
// it. Hooking the same bar again therefore does not stack listeners, and passing null just
// detaches.
void ScrollRect::HookScrollbar(Scrollbar* s, int axis) {
  Ref<Scrollbar>& slot = axis == 0 ? hBar_ : vBar_;
  int& id = axis == 0 ? hListener_ : vListener_;
  if (Scrollbar* old = slot.get()) old->onValueChanged.RemoveListener(id);
  slot = s;
  id = 0;
  if (!s) return;
  Ref<ScrollRect> self(this);
  // The listener holds a Ref and checks it on each call instead of keeping a bare `this`.
  id = s->onValueChanged.AddListener([self, axis](float v) {
    if (ScrollRect* sr = self.get(); sr && !sr->updatingBars_) sr->SetNormalizedPositionAxis(v, axis);
  });
  UpdateScrollbars();
}
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) { HookScrollbar(s, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) { HookScrollbar(s, 1); }

// Without a viewport the object's own rect is the view; the result is null if its transform is not
// a RectTransform.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = viewRect();
  return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return Rect();
  auto corners = c->GetWorldCorners();
  Matrix4x4 toView = v->worldToLocalMatrix();
  // The start values lie far outside normal coordinates, so the first corner replaces them.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vector3 p = toView.MultiplyPoint3x4(w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Rect b = Rect::MinMaxRect(x0, y0, x1, y1);
  // Content smaller than the view is treated as view-sized, placed by the content's pivot.
  Rect view = ViewBounds();
  // A content 100 high in a view 300 high with pivot y 1 keeps its top edge and gains 200 below;
  // with pivot 0.5 it gains 100 on each side. After this the bounds are at least as large as the
  // view on both axes.
  for (int axis = 0; axis < 2; ++axis) {
    float size = axis == 0 ? b.width : b.height;
    float vsize = axis == 0 ? view.width : view.height;
    if (size >= vsize) continue;
    float diff = vsize - size;
    float piv = c->pivot()[axis];
    if (axis == 0) {
      b.x -= diff * piv;
      b.width = vsize;
    } else {
      b.y -= diff * piv;
      b.height = vsize;
    }
  }
  return b;
}

// The small margin keeps rounding noise from counting as overflow.
bool ScrollRect::hScrollingNeeded() const { return ContentBounds().width > ViewBounds().width + 0.01f; }
bool ScrollRect::vScrollingNeeded() const { return ContentBounds().height > ViewBounds().height + 0.01f; }

// Returns the correction that brings the content back over the view after it moves by `delta`,
// zero where no gap opens. With the view at 0 to 100 and content at 0 to 300, a delta of 20 leaves
// a gap on the left and gives -20. An axis with scrolling off gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect c = ContentBounds(), v = ViewBounds();
  Vector2 mn = c.min() + delta, mx = c.max() + delta;
  if (horizontal) {
    if (mn.x > v.xMin()) offset.x = v.xMin() - mn.x;
    else if (mx.x < v.xMax()) offset.x = v.xMax() - mx.x;
  }
  if (vertical) {
    if (mx.y < v.yMax()) offset.y = v.yMax() - mx.y;
    else if (mn.y > v.yMin()) offset.y = v.yMin() - mn.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  // Writing the position re-places every rect below the content, so an unchanged one is not
  // written.
  if (p != cur) c->SetAnchoredPosition(p);
}

// 0 means the left edges meet, 1 the right edges. A view at 0 to 100 over content at -50 to 250
// gives 50 / 200 = 0.25. The result is not clamped, so content pulled past an edge reads below 0
// or above 1. Equal widths are handled first because they would divide by zero.
float ScrollRect::horizontalNormalizedPosition() const {
  Rect c = ContentBounds(), v = ViewBounds();
  if (c.width <= v.width || std::fabs(c.width - v.width) < 1e-4f) return v.xMin() > c.xMin() ? 1.0f : 0.0f;
  return (v.xMin() - c.xMin()) / (c.width - v.width);
}

// Y points up, so 0 is the bottom of the content and 1 the top.
float ScrollRect::verticalNormalizedPosition() const {
  Rect c = ContentBounds(), v = ViewBounds();
  if (c.height <= v.height || std::fabs(c.height - v.height) < 1e-4f) return v.yMin() > c.yMin() ? 1.0f : 0.0f;
  return (v.yMin() - c.yMin()) / (c.height - v.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPositionAxis(v.x, 0);
  SetNormalizedPositionAxis(v.y, 1);
}

// The inverse of the getters: value 0.25 with 200 hidden and the view starting at 0 puts the
// content's minimum at -50. It bypasses SetContentPosition, so `horizontal` and `vertical` do not
// restrict it.
void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* ct = content.get();
  if (!ct) return;
  Rect c = ContentBounds(), v = ViewBounds();
  float hidden = axis == 0 ? c.width - v.width : c.height - v.height;
  float contentMin = axis == 0 ? c.xMin() : c.yMin();
  float viewMin = axis == 0 ? v.xMin() : v.yMin();
  float newMin = viewMin - value * hidden;
  float delta = newMin - contentMin;
  if (std::fabs(delta) < 0.01f) return;
  // Move in the content's parent space (the view's scale is the content's parent scale here).
  Vector2 p = ct->anchoredPosition();
  p[axis] += delta;
  ct->SetAnchoredPosition(p);
  // Leftover inertia would carry the content away from the position just set.
  velocity[axis] = 0.0f;
  UpdateScrollbars();
}

// The bar size is the visible fraction: a view of 100 over content of 300 gives about 0.33, and
// content without extent gives a full bar. Unless its visibility is Permanent, a bar's object is
// active only while its axis overflows, and SetActive is called just when that changes.
void ScrollRect::UpdateScrollbars() {
  Rect c = ContentBounds(), v = ViewBounds();
  updatingBars_ = true;
  if (Scrollbar* h = hBar_.get()) {
    h->SetSize(c.width > 0 ? Mathf::Clamp01(v.width / c.width) : 1.0f);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
    if (horizontalScrollbarVisibility != ScrollbarVisibility::Permanent &&
        h->gameObject()->activeSelf() != hScrollingNeeded())
      h->gameObject()->SetActive(hScrollingNeeded());
  }
  if (Scrollbar* s = vBar_.get()) {
    s->SetSize(c.height > 0 ? Mathf::Clamp01(v.height / c.height) : 1.0f);
    s->SetValueWithoutNotify(verticalNormalizedPosition());
    if (verticalScrollbarVisibility != ScrollbarVisibility::Permanent &&
        s->gameObject()->activeSelf() != vScrollingNeeded())
      s->gameObject()->SetActive(vScrollingNeeded());
  }
  updatingBars_ = false;
}

// Stops a running glide without waiting for a drag to begin.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  RectTransform* v = viewRect();
  if (!v) return;
  pointerStart_ = v->ScreenPointToLocal(e.position);
  contentStart_ = content->anchoredPosition();
  // LateUpdate measures drag speed from prevPosition_, so it has to start where the drag does.
  prevPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !content) return;
  RectTransform* v = viewRect();
  // The move is measured from the drag's start, not from the last event, so errors do not add up
  // and content held at an edge follows again once the pointer returns.
  Vector2 delta = v->ScreenPointToLocal(e.position) - pointerStart_;
  Vector2 pos = contentStart_ + delta;
  // CalculateOffset works from the content's current bounds, so it needs the step from the current
  // position, not from the start.
  Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    // Pulling past an edge moves less and less the further it goes.
    Rect vb = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] == 0.0f) continue;
      float viewSize = axis == 0 ? vb.width : vb.height;
      float o = -offset[axis];
      // The offset is the correction, so its negative is the overshoot. Pulling 50 past the edge
      // of a view of 100 gives 1 - 1 / 1.275, about 0.216, and so moves the content about 21.6.
      // The result approaches the view size without reaching it, and the lower bound of 1 avoids
      // dividing by zero.
      float rubber = (1.0f - 1.0f / ((std::fabs(o) * 0.55f / std::max(viewSize, 1.0f)) + 1.0f)) * viewSize *
                     (o < 0 ? -1.0f : 1.0f);
      pos[axis] += rubber;
    }
  }
  SetContentPosition(pos);
  UpdateScrollbars();
}

// Velocity is kept, so LateUpdate can let the content glide on from the drag's speed.
void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  Vector2 delta = e.scrollDelta;
  delta.y *= -1.0f;  // wheel up shows what is above
  // With one axis enabled, the larger of the two wheel deltas drives it, so a sideways wheel also
  // scrolls a vertical list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vector2 pos = content->anchoredPosition() + delta * scrollSensitivity;
  // Only Clamped is corrected at once; Elastic may overshoot here and is pulled back by
  // LateUpdate.
  if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
  SetContentPosition(pos);
  UpdateScrollbars();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Unscaled time keeps the motion going when game time is slowed or paused.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity != Vector2::zero())) {
    Vector2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        // Springs back to the edge within about `elasticity` seconds.
        float target = pos[axis] + offset[axis];
        // A frame of 0.02 s with elasticity 0.1 covers a fifth of the remaining distance. The cap
        // at 1 prevents overshooting on long frames, and zero elasticity jumps straight to the
        // edge.
        float k = elasticity > 0.0f ? std::min(1.0f, dt / elasticity) : 1.0f;
        pos[axis] = Mathf::Lerp(pos[axis], target, k);
        // Each step covers only part of what is left, so the last half unit is closed by snapping.
        if (std::fabs(pos[axis] - target) < 0.5f) pos[axis] = target;
        velocity[axis] = 0.0f;
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second: at 0.25, half a second
        // turns 200 into 100. The power makes the decay independent of frame rate.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
        pos[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentPosition(pos);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
    // Blending smooths out uneven pointer movement: at 0.02 s per frame the newest speed weighs
    // 0.2.
    velocity = Vector2::Lerp(velocity, v, dt * 10.0f);
  }
  prevPosition_ = c->anchoredPosition();
  Vector2 n = normalizedPosition();
  if (n != lastNormalized_) {
    // A previous x below -0.5 is taken as nothing reported yet: the bars are brought up to date
    // but the listeners are not called.
    bool first = lastNormalized_.x < -0.5f;
    lastNormalized_ = n;
    UpdateScrollbars();
    if (!first) onValueChanged.Invoke(n);
  }
}

}  // namespace fp
