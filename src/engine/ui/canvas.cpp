/*
 * Keeps the list of enabled canvases and turns them into draw lists and raycast hits.
 * BuildDrawLists first sizes and lays out the root canvases against the shared screen size, then
 * collects the quads of each drawn canvas in sorting order. Raycasts walk the same graphic order,
 * so hits can be ranked by what was drawn last. Canvas groups on an object and its ancestors scale
 * its alpha and can block interaction or raycasts; CanvasGroupChain caches that walk and relies on
 * a census that changes when a group is made or freed.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/runtime/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_overlay.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
// Enabled canvases in the order they were enabled (the tie-break of equal sort orders).
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> r;
  return r;
}
Vector2& Screen() {
  static Vector2 s{1920.0f, 1080.0f};
  return s;
}

// Visits an object before its children and siblings in order, so the result is the drawing order,
// back to front. An inactive object ends its whole branch.
void CollectGraphics(const GameObject* go, const GameObject* root, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy()) return;
  // The starting object is exempt, or a nested canvas with overrideSorting would stop at itself
  // and collect nothing.
  if (go != root) {
    auto* c = go->GetComponent<Canvas>();
    // A disabled canvas hides everything under it; an enabled sorting one draws on its own.
    if (c && (!c->enabled() || c->overrideSorting)) return;
  }
  for (auto* g : go->GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* t : go->transform()->children()) CollectGraphics(t->gameObject(), root, out);
}
}  // namespace

// A freed canvas must not stay in the registry; erasing one that OnDisable already removed does
// nothing.
Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnEnable() {
  detail::EnsureCanvasOverlay();
  // Erasing first prevents a double entry and moves a re-enabled canvas to the end of the
  // tie-break order.
  std::erase(Registry(), this);
  Registry().push_back(this);
}
void Canvas::OnDisable() { std::erase(Registry(), this); }

// Zero, negative and NaN factors become 1, because UpdateRoot divides the screen size by this
// value.
void Canvas::SetScaleFactor(float s) { scaleFactor_ = s > 0.0f ? s : 1.0f; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Only enabled canvases above count, so disabling a parent canvas can make this one a root.
bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject() ? gameObject()->Parent() : nullptr;
  for (; p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// The walk does not stop at the first match: the topmost enabled canvas wins, or this one if there
// is none above.
Canvas* Canvas::rootCanvas() const {
  Canvas* r = const_cast<Canvas*>(this);
  for (GameObject* p = gameObject() ? gameObject()->Parent() : nullptr; p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) r = c;
  return r;
}

void Canvas::SetScreenSize(Vector2 size) {
  // At least one pixel per side keeps the ratios in ComputeScaleFactor above zero, as its
  // logarithms need.
  Screen() = Vector2(std::max(1.0f, size.x), std::max(1.0f, size.y));
}
Vector2 Canvas::screenSize() { return Screen(); }

std::vector<Canvas*> Canvas::SortedCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting)) out.push_back(c);
  // The sort must be stable to keep the enabling order among equals: A, B, C with orders 0, 5, 0
  // come out as A, C, B.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// The position in the sorted list, or -1 for a canvas that is not drawn on its own. Each call
// rebuilds and sorts that list, so fetch it once per pass, as RaycastGraphics does.
int Canvas::renderOrder() const {
  auto all = SortedCanvases();
  auto it = std::find(all.begin(), all.end(), this);
  return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

std::vector<Graphic*> Canvas::GraphicsInOrder() const {
  std::vector<Graphic*> out;
  if (gameObject()) CollectGraphics(gameObject(), gameObject(), out);
  return out;
}

void Canvas::UpdateRoot() {
  // Must run before the factor is read below, so that this update already uses the scaler's result
  // for the current screen.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    SetScaleFactor(scaler->ComputeScaleFactor(Screen()));
  RectTransform* rt = rectTransform();
  if (!rt) {
    // The flag is shared by all canvases, so only the first one without a RectTransform is
    // reported; the others skip their layout silently.
    static bool warned = false;
    if (!warned) Log::Warning("Canvas '" + name() + "' has no RectTransform; create it with CreateWith<RectTransform>");
    warned = true;
    return;
  }
  if (renderMode != RenderMode::WorldSpace) {
    // A screen-space canvas covers the screen: its world space is screen pixels.
    float s = scaleFactor_;
    // The size is divided by the factor and the scale multiplies it back: on a 1920x1080 screen
    // with factor 1.5 the canvas measures 1280x720 units and still covers every pixel. Zero
    // anchors and a centred pivot put its middle at (960, 540).
    rt->SetLocalRotation(Quaternion::identity());
    rt->SetLocalScale(Vector3(s, s, 1.0f));
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot(Vector2(0.5f, 0.5f));
    rt->SetSizeDelta(Screen() / s);
    rt->SetAnchoredPosition(Screen() * 0.5f);
  }
  // Comes last because the layout depends on the size set above.
  LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void Canvas::ForceUpdateCanvases() {
  // A copy, so that a canvas enabled or disabled during the layout does not upset the loop.
  auto all = Registry();
  for (Canvas* c : all)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRoot();
}

void Canvas::RaycastGraphics(Vector2 p, std::vector<RaycastResult>& results) const {
  // World-space canvases need a camera's ray to be hit; they are not raycast here.
  if (renderMode == RenderMode::WorldSpace) return;
  auto order = GraphicsInOrder();
  int ro = renderOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    Graphic* g = order[i];
    if (!g->Raycast(p)) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.canvas = const_cast<Canvas*>(this);
    r.sortingOrder = sortingOrder;
    r.renderOrder = ro;
    // The index in the full drawing order, counting graphics that were not hit, so a higher depth
    // means drawn later.
    r.depth = static_cast<int>(i);
    r.screenPosition = p;
    results.push_back(r);
  }
}

CanvasDrawList Canvas::BuildDrawList() const {
  CanvasDrawList list;
  list.canvas = this;
  list.renderMode = renderMode;
  list.sortingOrder = sortingOrder;
  list.planeDistance = planeDistance;
  for (Graphic* g : GraphicsInOrder()) {
    try {
      // A graphic that throws is logged and the rest still draw; quads it had already added stay
      // in the list.
      g->PopulateQuads(list.quads);
    } catch (...) {
      Log::CurrentException("Canvas: building the quads of '" + g->gameObject()->name() + "'");
    }
  }
  return list;
}

std::vector<CanvasDrawList> Canvas::BuildDrawLists() {
  // Updating comes first, so that the quads are built from current sizes and layout.
  ForceUpdateCanvases();
  std::vector<CanvasDrawList> out;
  for (Canvas* c : SortedCanvases()) out.push_back(c->BuildDrawList());
  return out;
}

// With a 1920x1080 screen and a 960x270 reference, the ratios are 2 and 4: Expand gives 2 and
// Shrink 4. Matching blends them in log space, so a match of 0.5 gives 2 to the power 1.5, about
// 2.83, where doubling and halving weigh the same.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
      return screenDpi / std::max(1.0f, defaultSpriteDPI);
    case ScaleMode::ScaleWithScreenSize: {
      float sx = screen.x / std::max(1.0f, referenceResolution.x);
      float sy = screen.y / std::max(1.0f, referenceResolution.y);
      switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
          float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          return std::pow(2.0f, std::log2(sx) * (1.0f - m) + std::log2(sy) * m);
        }
      }
    }
  }
  return 1.0f;
}

void GraphicRaycaster::Raycast(Vector2 p, std::vector<RaycastResult>& results) const {
  auto* c = GetComponent<Canvas>();
  if (!c || !isActiveAndEnabled()) return;
  std::vector<RaycastResult> hits;
  c->RaycastGraphics(p, hits);
  // Reverses the drawing order so the topmost graphic comes first. Sorting a separate list leaves
  // the hits already in results in their place.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  results.insert(results.end(), hits.begin(), hits.end());
}

// Multiplies the alphas going up: 0.5 under 0.5 gives 0.25. A group with ignoreParentGroups still
// applies its own alpha before the walk stops, while a disabled group is skipped along with that
// flag.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  for (; go; go = go->Parent()) {
    auto* g = go->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    a *= g->alpha;
    if (g->ignoreParentGroups) break;
  }
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  // A cheap way out: if no live group forbids interaction, none on this path can, so the ancestor
  // walk is skipped.
  if (!AnyForbidsInteraction()) return true;
  for (; go; go = go->Parent()) {
    auto* g = go->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

namespace {
// Every live canvas group (made and freed on the main thread, as all scene objects are), and a
// count of groups made and freed.
// Never destroyed: a group may be freed while statics are torn down.
std::vector<const CanvasGroup*>& Groups() {
  static auto* groups = new std::vector<const CanvasGroup*>();
  return *groups;
}
// Relaxed order is enough because the number only signals a change and guards no other data.
// Toggling a group's fields does not alter it.
std::atomic<uint64_t> g_canvasGroupCensus{1};
void JoinGroups(const CanvasGroup* g) {
  Groups().push_back(g);
  g_canvasGroupCensus.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

CanvasGroup::CanvasGroup() { JoinGroups(this); }
// Written out so that a copied group joins the list as well; a new field must be added here or
// copies lose it.
CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Behaviour(other),
      alpha(other.alpha),
      interactable(other.interactable),
      blocksRaycasts(other.blocksRaycasts),
      ignoreParentGroups(other.ignoreParentGroups) {
  JoinGroups(this);
}
CanvasGroup::~CanvasGroup() {
  std::erase(Groups(), this);
  g_canvasGroupCensus.fetch_add(1, std::memory_order_relaxed);
}
uint64_t CanvasGroup::CensusVersion() { return g_canvasGroupCensus.load(std::memory_order_relaxed); }

bool CanvasGroup::AnyForbidsInteraction() {
  for (const CanvasGroup* g : Groups())
    if (!g->interactable && g->enabled()) return true;
  return false;
}

// An object keeps its transform for life, and a group can only come or go by being made or freed:
// a link whose transform is the same and whose census is the same holds the same group.
void CanvasGroupChain::Refresh(const GameObject* go) {
  const uint64_t census = CanvasGroup::CensusVersion();
  const bool sameGroups = census == census_;
  census_ = census;
  size_t i = 0;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent(), ++i) {
    if (i == links_.size()) links_.emplace_back();
    Link& l = links_[i];
    if (sameGroups && l.transform == t) continue;
    l.transform = t;
    l.group = t->gameObject()->GetComponent<CanvasGroup>();
  }
  // Drops links left over from a deeper chain, which the loop in AllowsInteraction would otherwise
  // still consult.
  links_.resize(i);
}

bool CanvasGroupChain::AllowsInteraction(const GameObject* go) {
  if (!CanvasGroup::AnyForbidsInteraction()) return true;
  Refresh(go);
  for (const Link& l : links_) {
    // Only the group pointer is cached; its enabled state and flags are read afresh, since
    // changing them leaves the census as it was.
    const CanvasGroup* g = l.group;
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

// Stops at the first enabled group that refuses, or after one that ignores its parents; unlike
// AllowsInteraction it has no early way out.
bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  for (; go; go = go->Parent()) {
    auto* g = go->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->blocksRaycasts) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

namespace {
// The run's reset puts the canvases' screen size back to its start value.
const bool kCanvasScreenReset = RunReset::Add("CanvasScreen", [] {
  Screen() = Vector2{1920.0f, 1080.0f};
});
}  // namespace

}  // namespace fp
