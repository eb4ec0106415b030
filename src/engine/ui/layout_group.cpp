/*
 * Measures and places the children of horizontal, vertical and grid groups, and resizes rects to
 * their content. Sizes are asked for upwards: a group measures its children, and a child with a
 * group of its own measures what lies below it. Positions go downwards: RebuildNode lays out a
 * rect before its children, since each child's layout reads the size its parent has just set.
 * Throughout, axis 0 is width and axis 1 is height, and a negative layout element value means
 * unset.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace fp {

namespace {
// A disabled element counts as absent, so its overrides and its ignoreLayout both stop applying.
const LayoutElement* ElementOf(const RectTransform* rt) {
  const LayoutElement* le = rt->layoutParts().element;
  return le && le->isActiveAndEnabled() ? le : nullptr;
}
// Only the first group in the list answers size questions.
const LayoutGroup* GroupOf(const RectTransform* rt) {
  const auto& groups = rt->layoutParts().groups;
  const LayoutGroup* g = groups.empty() ? nullptr : groups.front();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}
// Kind 0 is minimum, 1 is preferred and anything else is flexible. A missing element answers -1,
// the same as an unset value, so callers need a single test.
float LeValue(const LayoutElement* le, int axis, int kind) {
  if (!le) return -1.0f;
  if (kind == 0) return axis == 0 ? le->minWidth : le->minHeight;
  if (kind == 1) return axis == 0 ? le->preferredWidth : le->preferredHeight;
  return axis == 0 ? le->flexibleWidth : le->flexibleHeight;
}
// The min and preferred sizes the rect's own parts ask for (its graphics and its group), in one
// look: a group below is walked once for both.
void SourceMinAndPreferred(const RectTransform* rt, int axis, float& mn, float& pref) {
  mn = 0.0f;
  pref = 0.0f;
  for (const Graphic* g : rt->layoutParts().graphics) {
    if (!g->isActiveAndEnabled()) continue;
    // The largest request wins, and starting from 0 keeps negative answers out.
    mn = std::max(mn, axis == 0 ? g->minWidth() : g->minHeight());
    pref = std::max(pref, axis == 0 ? g->preferredWidth() : g->preferredHeight());
  }
  if (const LayoutGroup* lg = GroupOf(rt)) {
    float gm, gp;
    lg->GetMinAndPreferredSize(axis, gm, gp);
    mn = std::max(mn, gm);
    pref = std::max(pref, gp);
  }
}
// LayoutUtility's min and preferred sizes together: a layout element's own values where it sets
// them, the rect's parts' otherwise.
void MinAndPreferred(const RectTransform* rt, int axis, float& mn, float& pref) {
  const LayoutElement* le = ElementOf(rt);
  const float elementMin = LeValue(le, axis, 0), elementPref = LeValue(le, axis, 1);
  float sourceMin = 0.0f, sourcePref = 0.0f;
  // An element that sets both sizes spares the walk through everything below this rect.
  if (elementMin < 0.0f || elementPref < 0.0f) SourceMinAndPreferred(rt, axis, sourceMin, sourcePref);
  mn = elementMin >= 0.0f ? elementMin : sourceMin;
  // The preferred size never falls below the minimum: a minimum of 50 with a preferred size of 30
  // gives 50.
  pref = std::max(mn, elementPref >= 0.0f ? elementPref : sourcePref);
}
// Places a child along one axis of its parent, measured from the left or the top edge.
void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
  float mn, pref;
  MinAndPreferred(rt, axis, mn, pref);
  return mn;
}
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  float mn, pref;
  MinAndPreferred(rt, axis, mn, pref);
  return pref;
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
  float v = LeValue(ElementOf(rt), axis, 2);
  if (v >= 0.0f) return v;
  // Graphics state no flexible size: only a group below does.
  const LayoutGroup* lg = GroupOf(rt);
  return lg ? std::max(0.0f, lg->GetFlexibleSize(axis)) : 0.0f;
}

// Null when the object has a plain transform, so layout code checks the result before use.
RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

namespace {
// Calls f with each rect a group lays out, in order, without collecting them.
template <class F>
void ForEachRectChild(const Transform* t, F&& f) {
  if (!t) return;
  for (Transform* c : t->children()) {
    auto* rt = dynamic_cast<RectTransform*>(c);
    // Inactive children take no space and no spacing, as if they weren't in the list.
    if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
    const LayoutElement* le = ElementOf(rt);
    if (le && le->ignoreLayout) continue;
    f(rt);
  }
}
}  // namespace

// A snapshot in child order. The pointers are borrowed and stay owned elsewhere.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  ForEachRectChild(transform(), [&](RectTransform* rt) { out.push_back(rt); });
  return out;
}

float LayoutGroup::AlignmentOffset(int axis, float available, float size) const {
  Vector2 a = TextAnchorAlignment(childAlignment);
  float frac = axis == 0 ? a.x : 1.0f - a.y;  // along y, measured from the top
  float start = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
  // With 200 available, size 100, left padding 10 and centre alignment, the offset is 10 + 100 *
  // 0.5 = 60. Content larger than the space gives a negative share, so centred content overhangs
  // both sides equally.
  return start + (available - size) * frac;
}

float HorizontalOrVerticalLayoutGroup::GetFlexibleSize(int axis) const {
  // True when this axis is the one the children are stacked along. There their sizes add up;
  // across it the largest child decides.
  const bool main = (axis == 1) == vertical_;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float total = 0.0f;
  ForEachRectChild(transform(), [&](RectTransform* c) {
    // Force-expand gives each child a weight of at least 1, even one whose size the group doesn't
    // control.
    const float v = std::max(control ? LayoutUtility::GetFlexibleSize(c, axis) : 0.0f, expand ? 1.0f : 0.0f);
    total = main ? total + v : std::max(total, v);
  });
  return total;
}

float HorizontalOrVerticalLayoutGroup::WithSpacingAndPadding(int axis, float total, size_t count) const {
  // Spacing goes between children only: sizes totalling 100 over three children, with spacing 10
  // and padding 10 in all, give 130. The count test matters because count - 1 would wrap around at
  // zero.
  if ((axis == 1) == vertical_ && count > 0) total += spacing * static_cast<float>(count - 1);
  return total + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

float HorizontalOrVerticalLayoutGroup::GetMinSize(int axis) const {
  float mn, pref;
  GetMinAndPreferredSize(axis, mn, pref);
  return mn;
}
float HorizontalOrVerticalLayoutGroup::GetPreferredSize(int axis) const {
  float mn, pref;
  GetMinAndPreferredSize(axis, mn, pref);
  return pref;
}

void HorizontalOrVerticalLayoutGroup::GetMinAndPreferredSize(int axis, float& mn, float& pref) const {
  // Each child measured once for both sizes.
  const bool main = (axis == 1) == vertical_;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  float totalMin = 0.0f, totalPref = 0.0f;
  size_t count = 0;
  ForEachRectChild(transform(), [&](RectTransform* c) {
    float vMin, vPref;
    if (control) MinAndPreferred(c, axis, vMin, vPref);
    else vMin = vPref = c->sizeDelta()[axis];
    totalMin = main ? totalMin + vMin : std::max(totalMin, vMin);
    totalPref = main ? totalPref + vPref : std::max(totalPref, vPref);
    ++count;
  });
  mn = WithSpacingAndPadding(axis, totalMin, count);
  pref = std::max(mn, WithSpacingAndPadding(axis, totalPref, count));
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto kids = rectChildren();
  const size_t n = kids.size();
  // A child's sizes along one axis, measured once per axis: after the previous axis placed it
  // (its extent there may change what it needs here), and before any child is placed along this
  // axis, which changes no other child's answers.
  struct Measured {
    float min, preferred, flexible;  // flexible as the child reports it, before the force-expand
  };
  std::vector<Measured> sizes(n);
  for (int axis = 0; axis < 2; ++axis) {
    bool main = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float size = rt->rect().size()[axis];
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // The space left for children once the padding is taken off.
    float inner = size - pad;
    for (size_t i = 0; i < n; ++i) {
      Measured& m = sizes[i];
      if (control) {
        MinAndPreferred(kids[i], axis, m.min, m.preferred);
        m.flexible = LayoutUtility::GetFlexibleSize(kids[i], axis);
      } else {
        m.min = m.preferred = kids[i]->sizeDelta()[axis];
        m.flexible = 0.0f;
      }
    }
    // Placed in child order, or the reverse with reverseArrangement; the totals sum in child order.
    auto placeOrder = [&](size_t k) { return reverseArrangement ? n - 1 - k : k; };
    auto flexOf = [&](const Measured& m) { return expand ? std::max(m.flexible, 1.0f) : m.flexible; };
    if (!main) {
      for (size_t k = 0; k < n; ++k) {
        RectTransform* c = kids[placeOrder(k)];
        const Measured& m = sizes[placeOrder(k)];
        // Across the stacking direction a flexible child fills the space and others stop at their
        // preferred size, but neither goes below its minimum. With 100 inside, minimum 20 and
        // preferred 60, the result is 60, or 100 if flexible; a minimum of 120 gives 120. The
        // inner max keeps the upper bound from dropping below the lower one, which std::clamp
        // requires.
        float required = std::clamp(inner, m.min, std::max(m.min, flexOf(m) > 0.0f ? inner : m.preferred));
        if (control) {
          SetChildAlongAxis(c, axis, AlignmentOffset(axis, inner, required), required);
        } else {
          // An uncontrolled child keeps its current size and is only aligned.
          float s = c->rect().size()[axis];
          SetChildAlongAxis(c, axis, AlignmentOffset(axis, inner, s), s);
        }
      }
      continue;
    }
    float sumMin = 0.0f, sumPref = 0.0f, totalFlex = 0.0f;
    for (const Measured& m : sizes) {
      sumMin = sumMin + m.min;
      sumPref = sumPref + m.preferred;
      totalFlex = totalFlex + std::max(m.flexible, expand ? 1.0f : 0.0f);
    }
    float totalMin = WithSpacingAndPadding(axis, sumMin, n);
    float totalPref = std::max(totalMin, WithSpacingAndPadding(axis, sumPref, n));
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    // Spare space that no child can take is left around the whole block, placed by the alignment.
    // Otherwise the row starts right at the padding.
    if (totalFlex == 0.0f && totalPref < size) pos = AlignmentOffset(axis, inner, totalPref - pad);
    // Between the minimum and preferred totals, all children grow by the same fraction. Minimums
    // 20 and 40 with preferred sizes 60 and 80 in a size of 100 give (100 - 60) / (140 - 60) =
    // 0.5, so the children get 40 and 60. Equal totals skip the division.
    float lerp = totalMin != totalPref ? Mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 0.0f;
    // Space beyond the preferred total is shared by weight: 60 spare units over weights 1 and 2
    // give 20 per unit, so 20 and 40 extra.
    float flexMul = size > totalPref && totalFlex > 0.0f ? (size - totalPref) / totalFlex : 0.0f;
    for (size_t k = 0; k < n; ++k) {
      RectTransform* c = kids[placeOrder(k)];
      const Measured& m = sizes[placeOrder(k)];
      float s = Mathf::Lerp(m.min, m.preferred, lerp) + flexOf(m) * flexMul;
      if (control) SetChildAlongAxis(c, axis, pos, s);
      else SetChildAlongAxis(c, axis, pos, c->rect().size()[axis]);
      // The position advances by the computed slot even when the child kept its own size, so
      // force-expand spreads uncontrolled children apart instead of stretching them.
      pos += s + spacing;
    }
  }
}

Vector2Int GridLayoutGroup::GridSize() const {
  int n = static_cast<int>(rectChildren().size());
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2::zero();
  int cols = 1, rows = 1;
  int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cols = count;
    // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    cols = (n + rows - 1) / rows;
  } else if (startAxis == Axis::Horizontal) {
    // N columns need only N - 1 gaps, so one spacing is added to the width before dividing: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps an exact
    // fit from being rounded down to one column fewer, and the result is at least 1 however narrow
    // the rect is.
    cols = std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                   (cellSize.x + spacing.x))));
    rows = (n + cols - 1) / cols;
  } else {
    rows = std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                   (cellSize.y + spacing.y))));
    cols = (n + rows - 1) / rows;
  }
  return {std::max(cols, 1), std::max(rows, 0)};
}

float GridLayoutGroup::GetMinSize(int axis) const {
  int n = static_cast<int>(rectChildren().size());
  int lines = 1;
  if (axis == 0 && constraint == Constraint::FixedColumnCount) lines = constraintCount;
  // The row count comes from GridSize, which can depend on the rect's current width, so the width
  // should be settled before the height is asked for.
  if (axis == 1) lines = GridSize().y;
  // Never more lines than children: a fixed count of 5 columns with 3 children asks for the width
  // of 3.
  lines = std::min(std::max(lines, n > 0 ? 1 : 0), std::max(n, 1));
  float cell = axis == 0 ? cellSize.x : cellSize.y;
  float sp = axis == 0 ? spacing.x : spacing.y;
  return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()) + lines * cell +
         std::max(0, lines - 1) * sp;
}

float GridLayoutGroup::GetPreferredSize(int axis) const {
  // Height has no separate preferred value: the rows needed are both the least and the wanted.
  if (axis == 1) return GetMinSize(1);
  int n = static_cast<int>(rectChildren().size());
  // Without a fixed count the grid aims for a near-square shape: 10 children give a root of about
  // 3.2, so 4 columns.
  int cols = constraint == Constraint::FixedColumnCount ? constraintCount
             : constraint == Constraint::FixedRowCount  ? (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount)
                                                        : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  cols = std::max(cols, 1);
  return static_cast<float>(padding.horizontal()) + cols * cellSize.x + (cols - 1) * spacing.x;
}

void GridLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto kids = rectChildren();
  Vector2Int grid = GridSize();
  // GridSize may report 0 rows for an empty grid, so the count is raised to 1 before it is used
  // for sizes and as a divisor.
  int cols = grid.x, rows = std::max(grid.y, 1);
  Vector2 size = rt->rect().size();
  float needX = cols * cellSize.x + (cols - 1) * spacing.x;
  float needY = rows * cellSize.y + (rows - 1) * spacing.y;
  // The grid is aligned as one block, so an incomplete last line doesn't shift on its own.
  float startX = AlignmentOffset(0, size.x - padding.horizontal(), needX);
  float startY = AlignmentOffset(1, size.y - padding.vertical(), needY);
  bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (size_t i = 0; i < kids.size(); ++i) {
    int idx = static_cast<int>(i);
    // The start axis says which index runs first. Child 4 lands in column 1, row 1 when filling
    // across 3 columns, and in column 2, row 0 when filling down 2 rows.
    int col = startAxis == Axis::Horizontal ? idx % cols : idx / rows;
    int row = startAxis == Axis::Horizontal ? idx / cols : idx % rows;
    // Starting from the right or the bottom mirrors the index: column 0 of 3 becomes column 2.
    // Placement itself is measured from the left and top edges.
    if (right) col = cols - 1 - col;
    if (lower) row = rows - 1 - row;
    SetChildAlongAxis(kids[i], 0, startX + col * (cellSize.x + spacing.x), cellSize.x);
    SetChildAlongAxis(kids[i], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  // Width is applied before height is measured, so a height that depends on the width is asked for
  // at the new width.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode m = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size it already has.
    if (m == FitMode::Unconstrained) continue;
    float s = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
  }
}

static void RebuildNode(RectTransform* rt) {
  if (!rt->gameObject()->activeInHierarchy()) return;
  // The fitter runs before the groups, so they divide up the rect's fitted size and not its old
  // one.
  if (ContentSizeFitter* f = rt->layoutParts().fitter; f && f->isActiveAndEnabled()) f->SetLayout();
  // A copy (empty for most rects): a group's layout must not see the list change under it.
  const std::vector<LayoutGroup*> groups = rt->layoutParts().groups;
  for (LayoutGroup* g : groups)
    if (g->isActiveAndEnabled()) g->SetLayout();
  // Children come last, because the groups above have only now given them their sizes.
  for (Transform* t : rt->children())
    if (auto* c = dynamic_cast<RectTransform*>(t)) RebuildNode(c);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  // Lives until the function returns, so it spans both the rebuild and the final apply.
  RectTransform::LayoutPass pass;
  RebuildNode(root);
  root->ApplyLayoutRecursive();
}

}  // namespace fp
