#pragma once
// Automatic layout: layout elements state min/preferred/flexible sizes, layout groups place their
// children in a row, a column or a grid, a content size fitter sizes a rect to its content. The
// canvas runs the layout before raycasts and drawing; LayoutRebuilder runs it on demand.
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/ui_types.h"

namespace fp {

class RectTransform;

// Overrides the sizes a rect reports to its parent's layout group (negative: no override).
class LayoutElement : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
    v("layoutPriority", layoutPriority);
  }
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;
};

// The sizes a rect reports to layout (axis 0 horizontal, 1 vertical): the largest opinion of its
// live graphics, layout group and layout element, the element's own values taking precedence.
struct LayoutUtility {
  static float GetMinSize(const RectTransform* rt, int axis);
  static float GetPreferredSize(const RectTransform* rt, int axis);
  static float GetFlexibleSize(const RectTransform* rt, int axis);
  static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
  static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

class LayoutGroup : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
  }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  RectTransform* rectTransform() const;
  // The rects laid out: active children with a RectTransform and no ignoring layout element.
  std::vector<RectTransform*> rectChildren() const;
  // The group's own sizes, computed from its children.
  virtual float GetMinSize(int axis) const = 0;
  virtual float GetPreferredSize(int axis) const = 0;
  virtual float GetFlexibleSize(int axis) const { (void)axis; return 0.0f; }
  // GetMinSize and GetPreferredSize together; a group that finds both in one walk over its
  // children says so here.
  virtual void GetMinAndPreferredSize(int axis, float& min, float& preferred) const {
    min = GetMinSize(axis);
    preferred = GetPreferredSize(axis);
  }
  // Places the children inside the current rect.
  virtual void SetLayout() = 0;

 protected:
  // The offset of content of `size` inside the padded rect along an axis, by the child alignment.
  float AlignmentOffset(int axis, float available, float size) const;
};

// Horizontal and vertical groups: children in a row or column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  template <class V>
  void Reflect(V& v) {
    LayoutGroup::Reflect(v);
    v("spacing", spacing);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childScaleWidth", childScaleWidth);
    v("childScaleHeight", childScaleHeight);
    v("reverseArrangement", reverseArrangement);
  }
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

  float GetMinSize(int axis) const override;
  float GetPreferredSize(int axis) const override;
  float GetFlexibleSize(int axis) const override;
  void GetMinAndPreferredSize(int axis, float& min, float& preferred) const override;
  void SetLayout() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

 private:
  // A min or preferred sum of `count` children with the spacing between them and the padding.
  float WithSpacingAndPadding(int axis, float total, size_t count) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  template <class V>
  void Reflect(V& v) {
    LayoutGroup::Reflect(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("startCorner", startCorner);
    v("startAxis", startAxis);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
  }
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  float GetMinSize(int axis) const override;
  float GetPreferredSize(int axis) const override;
  void SetLayout() override;
  // Columns and rows for the current rect and child count.
  Vector2Int GridSize() const;
};

// Sizes its own rect to the preferred (or min) size of its content on each axis.
class ContentSizeFitter : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout();
};

struct LayoutRebuilder {
  // Runs size fitters and layout groups in the subtree (parents before children), then re-places
  // every rect from its anchors.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
FP_REFLECT_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical)
FP_REFLECT_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)
FP_REFLECT_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

}  // namespace fp
