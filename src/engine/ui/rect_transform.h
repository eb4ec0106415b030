#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent's rect), a pivot (fraction of its own rect), an anchored position (the
// pivot's offset from the anchor reference point) and a size delta (size minus the anchors' span).
#include <array>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/transform.h"
#include "engine/ui/component_stamp.h"

namespace fp {

class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;

class RectTransform : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;
  RectTransform(const RectTransform& other);

  template <class V>
  void Reflect(V& v) {
    Transform::Reflect(v);
    ReflectProperty(v, "anchorMin", anchorMin_, [this](Vector2 x) { SetAnchorMin(x); });
    ReflectProperty(v, "anchorMax", anchorMax_, [this](Vector2 x) { SetAnchorMax(x); });
    ReflectProperty(v, "anchoredPosition", anchoredPosition_, [this](Vector2 x) { SetAnchoredPosition(x); });
    ReflectProperty(v, "sizeDelta", sizeDelta_, [this](Vector2 x) { SetSizeDelta(x); });
    ReflectProperty(v, "pivot", pivot_, [this](Vector2 x) { SetPivot(x); });
  }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 pivot() const { return pivot_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetPivot(Vector2 v);
  // Offsets of the rect's lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rect in this transform's local space (its origin is the pivot).
  Rect rect() const;
  // The corners in world space: lower-left, upper-left, upper-right, lower-right. For a screen-space
  // canvas world space is screen pixels (origin lower-left, Y up).
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // The axis-aligned bounds of the world corners, as a screen rect for screen-space canvases.
  Rect worldRect() const;
  // Whether a world (screen) point lies inside the rect.
  bool ContainsScreenPoint(Vector2 p) const;
  // The local point (relative to the pivot) of a world point in the rect's plane.
  Vector2 ScreenPointToLocal(Vector2 p) const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge and places the rect `inset` from it with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Re-places this rect (and everything below) from its anchors after the parent's rect changed.
  void ApplyLayoutRecursive();

  // The components of this rect's object that layout reads, as GetComponent(s) finds them: the
  // first layout element and size fitter, every layout group and graphic in order. Looked up again
  // only when the object's components changed.
  struct LayoutParts {
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
    std::vector<LayoutGroup*> groups;
    std::vector<Graphic*> graphics;
  };
  const LayoutParts& layoutParts() const;
  // While one lives, each rect checks its object's components once: a layout pass adds and removes
  // none, and asks each rect for its parts many times.
  class LayoutPass {
   public:
    LayoutPass();
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

   private:
    bool outermost_;
  };

 protected:
  void OnPoseChanged() override;
  // Moved under a new parent without keeping its world place: the anchors and anchored position
  // stand, so this rect and everything below take their places in the new parent's rect.
  void OnParentChanged(bool worldPositionStays) override;

 private:
  // The parent as a RectTransform, or null.
  RectTransform* parentRect() const;
  Rect ParentRect() const;
  Vector3 ExpectedLocalPosition() const;
  void Apply();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
  // A copy starts without them: its object holds other components.
  mutable LayoutParts layoutParts_;
  mutable detail::ComponentStamp layoutPartsStamp_;
  mutable unsigned layoutPartsPass_ = 0;  // the pass that last checked them
  // The last parent looked at (by instance id; 0 is no object) and what it is.
  mutable int parentId_ = 0;
  mutable RectTransform* parentRect_ = nullptr;
};

}  // namespace fp
