/*
 * Keeps a slider's value and a scrollbar's position in step with the anchors of their child rects.
 * Pointer input is turned into a 0..1 fraction of the track, adjusted for direction, and handed to
 * Set. Set limits the value, stops if nothing changed, then moves the visuals and finally
 * notifies. Drawing and pointer reading are inverse calculations, so a change to one needs the
 * matching change in the other.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace fp {

namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
// The fraction along `axis` of a screen point inside a rect (0 at the min edge).
float FractionIn(const RectTransform* rt, Vector2 screen, int axis) {
  // The local rect may start below zero, so its min edge is subtracted first: local x -20 in a
  // rect from -50 with width 100 gives 0.3. Points beyond an end clamp to 0 or 1, and an empty
  // rect gives 0 instead of dividing by zero.
  Vector2 l = rt->ScreenPointToLocal(screen);
  Rect r = rt->rect();
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0.0f) return 0.0f;
  return Mathf::Clamp01(((axis == 0 ? l.x - r.x : l.y - r.y)) / size);
}
}  // namespace

// Listeners of onValueChanged are not copied; a copy starts with none.
Slider::Slider(const Slider& other)
    : Selectable(other),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_),
      value_(other.value_) {}

float Slider::ClampValue(float v) const {
  // The limits are sorted because std::clamp requires low <= high, and the setters accept them in
  // either order.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  // Compared after limiting, so pushing further past a limit raises no event.
  if (nv == value_) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  // Set returns early if the value still fits, yet its fraction has changed: 5 in 0..10 sits at
  // 0.5, but at 0.25 once the maximum is 20. Hence the separate UpdateVisuals call in the range
  // setters.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
  int axis = AxisOf(direction_);
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    // The fill grows from the starting end: at 0.25 it spans 0..0.25, or 0.75..1 when reversed.
    if (Reversed(direction_)) mn[axis] = 1.0f - n;
    else mx[axis] = n;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.get()) {
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    float p = Reversed(direction_) ? 1.0f - n : n;
    // Both anchors meet at one point on the sliding axis, while the other axis keeps the full 0..1
    // span.
    mn[axis] = mx[axis] = p;
    h->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The handle moves inside its parent; without a handle the slider's own rect is the track.
  const RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get()) track = dynamic_cast<RectTransform*>(h->parent());
  if (!track) track = dynamic_cast<RectTransform*>(transform());
  if (!track) return;
  float f = FractionIn(track, e.position, AxisOf(direction_));
  if (Reversed(direction_)) f = 1.0f - f;
  SetNormalizedValue(f);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerButton::Left) return;
  Selectable::OnPointerDown(e);
  // A press moves the value at once, without waiting for a drag.
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerButton::Left) return;
  UpdateDrag(e);
}

Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other),
      handleRect(other.handleRect),
      direction(other.direction),
      value_(other.value_),
      size_(other.size_),
      numberOfSteps_(other.numberOfSteps_) {}

void Scrollbar::Set(float v, bool notify) {
  v = Mathf::Clamp01(v);
  // Snaps to evenly spaced positions that include both ends: with 5 steps, 0.6 * 4 = 2.4 rounds to
  // 2 and gives 0.5. The test for more than 1 also avoids dividing by zero.
  if (numberOfSteps_ > 1) v = std::round(v * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
  numberOfSteps_ = std::max(0, n);
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  int axis = AxisOf(direction);
  float v = Reversed(direction) ? 1.0f - value_ : value_;
  // The handle travels over the part of the bar it does not cover: value 0.5 with size 0.2 spans
  // 0.4..0.6, and value 1 spans 0.8..1.
  float start = v * (1.0f - size_);
  Vector2 mn = Vector2::zero(), mx = Vector2::one();
  mn[axis] = start;
  mx[axis] = start + size_;
  h->SetAnchors(mn, mx);
}

float Scrollbar::ValueAt(Vector2 screen) const {
  const RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get()) track = dynamic_cast<RectTransform*>(h->parent());
  if (!track) track = dynamic_cast<RectTransform*>(transform());
  if (!track) return value_;
  float f = FractionIn(track, screen, AxisOf(direction)) - dragOffset_;
  float free = 1.0f - size_;
  // Inverts UpdateVisuals for the handle's centre: fraction 0.5 with size 0.2 gives (0.5 - 0.1) /
  // 0.8 = 0.5. Results outside 0..1 are left for Set to clamp. A handle that fills the bar has no
  // room to travel, so the division is skipped.
  float v = free > 0.0f ? (f - size_ * 0.5f) / free : 0.0f;
  return Reversed(direction) ? 1.0f - v : v;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerButton::Left) return;
  Selectable::OnPointerDown(e);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // Reset before the checks, so an offset from an earlier drag cannot carry over.
  dragOffset_ = 0.0f;
  if (!IsInteractable() || e.button != PointerButton::Left) return;
  // Grabbing the handle off-centre keeps that grab point under the pointer.
  const RectTransform* track = handleRect.get() ? dynamic_cast<RectTransform*>(handleRect->parent()) : nullptr;
  if (track && handleRect->ContainsScreenPoint(e.pressPosition)) {
    int axis = AxisOf(direction);
    float v = Reversed(direction) ? 1.0f - value_ : value_;
    float centre = v * (1.0f - size_) + size_ * 0.5f;
    // Uses the press position, since the pointer may have moved before the drag began. With the
    // centre at 0.5 and a press at 0.56 the offset is 0.06; moving to 0.66 then puts the centre at
    // 0.6. A press outside the handle leaves 0, which centres the handle on the pointer.
    dragOffset_ = FractionIn(track, e.pressPosition, axis) - centre;
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerButton::Left) return;
  SetValue(ValueAt(e.position));
}

}  // namespace fp
