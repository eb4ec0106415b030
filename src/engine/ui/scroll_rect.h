/*
 * Holds the settings, the drag state and the interface of a scroll view. Input arrives through the
 * drag and scroll handlers, while LateUpdate gives the component a turn per frame; both work on
 * the same private fields. Code can also place the content by normalized position, one axis at a
 * time or both together. The scrollbars sit in private references, so assigning one goes through
 * its setter, for documents as well as for callers.
 */
#pragma once
// A scroll view: its content rect moves inside a viewport by dragging, the scroll wheel, scrollbars
// or a normalized position (0 = left/bottom, 1 = right/top), clamped or elastic at the edges.
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/event_system.h"

namespace fp {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // The quoted names identify the fields to a visitor, so they have to stay the same when a member
  // is renamed. Velocity, listeners and drag state are not visited.
  template <class V>
  void Reflect(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
    // Goes through the setter instead of writing hBar_ directly, so a visited bar is attached the
    // same way as one assigned from code. An empty reference reaches the setter as null.
    ReflectProperty(v, "horizontalScrollbar", hBar_, [this](const Ref<Scrollbar>& s) { SetHorizontalScrollbar(s.get()); });
    ReflectProperty(v, "verticalScrollbar", vBar_, [this](const Ref<Scrollbar>& s) { SetVerticalScrollbar(s.get()); });
    v("horizontalScrollbarVisibility", horizontalScrollbarVisibility);
    v("verticalScrollbarVisibility", verticalScrollbarVisibility);
    v("horizontalScrollbarSpacing", horizontalScrollbarSpacing);
    v("verticalScrollbarSpacing", verticalScrollbarSpacing);
  }
  // A new enumerator here or in ScrollbarVisibility also needs its name in the FP_REFLECT_ENUM
  // lists at the end of the header.
  enum class MovementType { Unrestricted, Elastic, Clamped };
  enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

  ScrollRect() = default;
  // Written by hand, so a member added to the class is not copied unless this constructor handles
  // it.
  ScrollRect(const ScrollRect& other);
  ~ScrollRect() override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's own rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float horizontalScrollbarSpacing = 0.0f;
  float verticalScrollbarSpacing = 0.0f;
  Event<Vector2> onValueChanged;

  Scrollbar* horizontalScrollbar() const;
  Scrollbar* verticalScrollbar() const;
  void SetHorizontalScrollbar(Scrollbar* s);
  void SetVerticalScrollbar(Scrollbar* s);

  // Public and writable: other code may read it or overwrite it between frames.
  Vector2 velocity;
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  // Axis 0 is horizontal and 1 is vertical, here and in the other functions that take an axis.
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }
  // Clears the velocity and nothing else; the content stays where it is and a drag in progress is
  // not ended.
  void StopMovement() { velocity = Vector2::zero(); }
  RectTransform* viewRect() const;
  // Whether the content is larger than the viewport along an axis (scrollbars auto-hide otherwise).
  bool hScrollingNeeded() const;
  bool vScrollingNeeded() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  Rect ContentBounds() const;  // the content's rect in viewport space
  Rect ViewBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SetNormalizedPositionAxis(float v, int axis);
  void UpdateScrollbars();
  void HookScrollbar(Scrollbar* s, int axis);

  Ref<Scrollbar> hBar_, vBar_;
  int hListener_ = 0, vListener_ = 0;
  bool dragging_ = false;
  bool updatingBars_ = false;
  Vector2 pointerStart_, contentStart_, prevPosition_;
  // Starts outside the 0..1 range, so the first comparison with a position inside that range finds
  // a difference.
  Vector2 lastNormalized_{-1.0f, -1.0f};
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)
FP_REFLECT_ENUM(ScrollRect::ScrollbarVisibility, Permanent, AutoHide, AutoHideAndExpandViewport)

}  // namespace fp
