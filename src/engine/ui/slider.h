/*
 * Both widgets keep their value private and send changes through a Set function, with a notifying
 * and a silent public form. Range, step and size setters keep the value and the handle consistent
 * after a configuration change. Pointer handlers override or extend those of Selectable, so
 * tinting and selection work as for other widgets. The rects are optional references that the
 * widget moves but does not create.
 */
#pragma once
// Slider: a value between min and max (optionally whole numbers) set by code or by pressing and
// dragging inside it; Scrollbar: a 0..1 position with a handle size and optional steps.
#include "engine/object/event.h"
#include "engine/ui/selectable.h"

namespace fp {

class RectTransform;

// Shared by both widgets. The first two run along x and the last two along y; RightToLeft and
// TopToBottom put the low end at the max edge.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    ReflectProperty(v, "direction", direction_, [this](Direction d) { SetDirection(d); });
    ReflectProperty(v, "minValue", minValue_, [this](float x) { SetMinValue(x); });
    ReflectProperty(v, "maxValue", maxValue_, [this](float x) { SetMaxValue(x); });
    ReflectProperty(v, "wholeNumbers", wholeNumbers_, [this](bool w) { SetWholeNumbers(w); });
    // Visited after the limits and rounding, because the value is clamped on assignment: 5 applied
    // while the range is still 0..1 would be cut to 1. This step is silent, whereas the limit
    // setters above notify if they have to move the value.
    ReflectProperty(v, "value", value_, [this](float x) { SetValueWithoutNotify(x); });
  }
  using Direction = SliderDirection;
  Slider() = default;
  Slider(const Slider& other);

  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  Direction direction() const { return direction_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetDirection(Direction d);

  float value() const { return value_; }
  // Clamps to the range (and rounds with whole numbers); fires onValueChanged when it changed.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  // Takes a fraction of the range, not a value: 0.25 in a range of 0..8 sets 2.
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Switches off the drag threshold for this pointer, so the handle follows small movements right
  // after the press.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  float minValue_ = 0.0f, maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  // Kept in the units of the range; the 0..1 fraction is worked out when needed.
  float value_ = 0.0f;
};

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("handleRect", handleRect);
    v("direction", direction);
    ReflectProperty(v, "value", value_, [this](float x) { SetValueWithoutNotify(x); });
    ReflectProperty(v, "size", size_, [this](float s) { SetSize(s); });
    // Can follow the value because it snaps again: 0.6 visited first becomes 0.5 once 5 steps are
    // set, and that move does notify.
    ReflectProperty(v, "numberOfSteps", numberOfSteps_, [this](int n) { SetNumberOfSteps(n); });
  }
  using Direction = SliderDirection;
  Scrollbar() = default;
  Scrollbar(const Scrollbar& other);

  Event<float> onValueChanged;
  Ref<RectTransform> handleRect;
  // A plain field, read again at each visual update and drag; assigning it does not move the
  // handle by itself, unlike SetDirection on Slider.
  Direction direction = Direction::LeftToRight;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The handle's share of the bar, 0..1.
  float size() const { return size_; }
  // Changes the handle's length and leaves the value alone, so no event fires.
  void SetSize(float s);
  // 0 or 1: continuous; otherwise the value snaps to that many positions.
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int n);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Selects and tints like the base but leaves the value as it is; the bar moves on a drag.
  void OnPointerDown(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float ValueAt(Vector2 screen) const;
  float value_ = 0.0f, size_ = 0.2f;
  int numberOfSteps_ = 0;
  // Distance from the handle's centre to the grab point, as a fraction of the track measured from
  // the min edge, before any reversal for direction.
  float dragOffset_ = 0.0f;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace fp
