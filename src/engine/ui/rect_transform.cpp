/*
 * Derives a UI rect's size and local position from its parent's rect, its anchors, pivot, anchored
 * position and size delta. The setters store a value and then call ApplyLayoutRecursive, which
 * writes local positions from this rect downwards. OnPoseChanged goes the other way, turning a
 * direct move into a new anchored position, and g_applying keeps the two from feeding each other.
 * Sizes are not stored: rect() works them out through the chain of rect parents on each call. The
 * layout parts and the parent cast are cached, with LayoutPass limiting how often the parts are
 * checked.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace fp {

namespace {
// Non-zero while rects are being re-placed from their anchors: the pose changes this causes must
// not be read back as user moves (a child sees its parent's new rect before it is re-placed).
int g_applying = 0;
// The running layout pass (0: none) and the last one started.
unsigned g_layoutPass = 0;
unsigned g_lastLayoutPass = 0;
}  // namespace

// Only the outermost pass takes a new number; one opened inside it shares that number and leaves
// it standing when destroyed, so checks already made in the pass stay valid.
RectTransform::LayoutPass::LayoutPass() : outermost_(g_layoutPass == 0) {
  if (outermost_) {
    g_layoutPass = ++g_lastLayoutPass;
    if (g_layoutPass == 0) g_layoutPass = ++g_lastLayoutPass;  // wrapped past 0
  }
}
RectTransform::LayoutPass::~LayoutPass() {
  if (outermost_) g_layoutPass = 0;
}

// The cached parent is not copied either, so the first parentRect() call on the copy looks up its
// own.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      pivot_(other.pivot_) {}

const RectTransform::LayoutParts& RectTransform::layoutParts() const {
  const GameObject* go = gameObject();
  // Outside a pass the number is 0, which must not count as a match, so each call then goes on to
  // compare the stamp.
  if (g_layoutPass != 0 && layoutPartsPass_ == g_layoutPass) return layoutParts_;
  layoutPartsPass_ = g_layoutPass;
  if (layoutPartsStamp_.Matches(go)) return layoutParts_;
  layoutParts_ = LayoutParts{};
  if (go) {
    for (const auto& c : go->components()) {
      Component* comp = c.get();
      if (auto* g = dynamic_cast<Graphic*>(comp)) layoutParts_.graphics.push_back(g);
      if (auto* lg = dynamic_cast<LayoutGroup*>(comp)) layoutParts_.groups.push_back(lg);
      if (auto* le = dynamic_cast<LayoutElement*>(comp); le && !layoutParts_.element) layoutParts_.element = le;
      if (auto* f = dynamic_cast<ContentSizeFitter*>(comp); f && !layoutParts_.fitter) layoutParts_.fitter = f;
    }
  }
  layoutPartsStamp_.Take(go);
  return layoutParts_;
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  if (!p) return nullptr;
  // Ids are never reused: the same id is the same parent, whose class has not changed.
  if (p->GetInstanceID() != parentId_) {
    // A parent that is not a RectTransform is remembered as null, so the cast is not repeated for
    // it either.
    parentId_ = p->GetInstanceID();
    parentRect_ = dynamic_cast<RectTransform*>(p);
  }
  return parentRect_;
}

Rect RectTransform::ParentRect() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return Rect();
}

// With a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 200 * 0.5 + 20
// = 120; a pivot of 0.5 then puts x at -60.
Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// For a parent rect from x -100, 200 wide, with anchors 0.25 to 0.75, pivot 0.5 and anchored x 10:
// the span starts at -50 and is 100 wide, so x is -50 + 50 + 10 = 10. The anchors have no say in
// z, which keeps its current value.
Vector3 RectTransform::ExpectedLocalPosition() const {
  Rect pr = ParentRect();
  // The anchor span's lower-left in parent space, plus the pivot's share of this rect.
  float ax = pr.x + pr.width * anchorMin_.x;
  float ay = pr.y + pr.height * anchorMin_.y;
  float spanX = pr.width * (anchorMax_.x - anchorMin_.x);
  float spanY = pr.height * (anchorMax_.y - anchorMin_.y);
  float px = ax + spanX * pivot_.x + anchoredPosition_.x;
  float py = ay + spanY * pivot_.y + anchoredPosition_.y;
  return {px, py, localPosition().z};
}

void RectTransform::Apply() {
  Vector3 want = ExpectedLocalPosition();
  Vector3 have = localPosition();
  // Differences within the tolerance are left alone, so rounding alone does not cause a pose
  // change.
  if (std::fabs(want.x - have.x) > 1e-5f || std::fabs(want.y - have.y) > 1e-5f) {
    ++g_applying;
    SetLocalPosition(want);
    --g_applying;
  }
}

// This rect goes first because a child's place depends on its parent's rect. The guard is a
// counter since the calls nest: an inner call ending must not lift it for the outer ones. The walk
// stops at children that are not RectTransforms.
void RectTransform::ApplyLayoutRecursive() {
  ++g_applying;
  Apply();
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->ApplyLayoutRecursive();
  --g_applying;
}

void RectTransform::OnPoseChanged() {
  if (g_applying) return;
  // Someone moved the local position directly: keep it and derive the anchored position from it.
  Vector3 want = ExpectedLocalPosition();
  Vector3 have = localPosition();
  if (std::fabs(want.x - have.x) > 1e-5f || std::fabs(want.y - have.y) > 1e-5f) {
    // The expected position moves one for one with the anchored position, so adding the difference
    // makes them agree: expected 10 and found 25 adds 15.
    anchoredPosition_.x += have.x - want.x;
    anchoredPosition_.y += have.y - want.y;
  }
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  if (!worldPositionStays) ApplyLayoutRecursive();
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; ApplyLayoutRecursive(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; ApplyLayoutRecursive(); }
// Both anchors are stored before the single walk, so nothing is placed from a mix of old and new
// values.
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
  anchorMin_ = mn;
  anchorMax_ = mx;
  ApplyLayoutRecursive();
}
void RectTransform::SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; ApplyLayoutRecursive(); }
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; ApplyLayoutRecursive(); }
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; ApplyLayoutRecursive(); }

// With anchored position 10, size delta 100 and pivot 0.5, offsetMin is -40 and offsetMax is 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
// Moves the lower-left corner and keeps offsetMax. From the offsets -40 and 60 with pivot 0.5,
// setting -20 shrinks the size delta to 80 and moves the anchored position from 10 to 20, which
// still gives 60.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 off = v - offsetMin();
  sizeDelta_ -= off;
  anchoredPosition_ += Vector2::Scale(off, Vector2::one() - pivot_);
  ApplyLayoutRecursive();
}
// The mirror case: the size grows by the change and the pivot takes its share, so offsetMin stays
// put.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 off = v - offsetMax();
  sizeDelta_ += off;
  anchoredPosition_ += Vector2::Scale(off, pivot_);
  ApplyLayoutRecursive();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
          Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  const Matrix4x4& m = localToWorldMatrix();
  for (auto& p : c) p = m.MultiplyPoint3x4(p);
  return c;
}

// All four corners are compared because a rotated rect can have its extremes at any of them.
Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::fmin(x0, p.x);
    x1 = std::fmax(x1, p.x);
    y0 = std::fmin(y0, p.y);
    y1 = std::fmax(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 p) const {
  // A screen point has no depth, so it borrows the pivot's world z.
  Vector3 l = worldToLocalMatrix().MultiplyPoint3x4(Vector3(p.x, p.y, position().z));
  return {l.x, l.y};
}

// Tests in local space, so rotation and scale are accounted for; points exactly on an edge count
// as inside.
bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  Vector2 l = ScreenPointToLocal(p);
  Rect r = rect();
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

// Solves rect()'s size formula for the size delta: a size of 150 with anchors 0 to 1 in a parent
// 200 wide stores -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Rect pr = ParentRect();
  float parentSize = i == 0 ? pr.width : pr.height;
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  ApplyLayoutRecursive();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float a = end ? 1.0f : 0.0f;
  anchorMin_[axis] = a;
  anchorMax_[axis] = a;
  sizeDelta_[axis] = size;
  // Both anchors now sit on the edge, so the size delta is the whole size and only the pivot's
  // distance remains. Inset 10, size 50 and pivot 0.5 give 35 from the left edge, or -35 from the
  // right.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  ApplyLayoutRecursive();
}

}  // namespace fp
