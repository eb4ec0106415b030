/*
 * Keeps timed debug lines and shows them through a growing pool of line renderers. DrawLine and
 * DrawRay add entries to the single instance; each Update removes expired ones and rewrites the
 * renderers from what is left.
 */
#include "scripting/ingame_debug_gizmos.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/line_renderer.h"

namespace fp {

bool IngameDebugGizmos::IsDrawingEnabled() {
  IngameDebugGizmos* g = instance.get();
  return g && g->enabled() && !g->IsPendingDestroy();
}

void IngameDebugGizmos::Awake() {
  SingletonComponent::Awake();
  gizmos_.reserve(INITIAL_CAPACITY);
}

IngameDebugGizmos::Gizmo* IngameDebugGizmos::DrawLine(const Vector3& from, const Vector3& to, const Color& color,
                                                      float duration) {
  if (!IsDrawingEnabled()) return nullptr;
  Gizmo g;
  g.from = from;
  g.to = to;
  g.color = color;
  g.lifetimeAction = TimedAction(duration);
  g.lifetimeAction.Start();
  instance->gizmos_.push_back(g);
  // Points into the vector, so use it at once: adding another line or erasing expired ones can
  // invalidate it.
  return &instance->gizmos_.back();
}

IngameDebugGizmos::Gizmo* IngameDebugGizmos::DrawRay(const Vector3& from, const Vector3& direction, const Color& color,
                                                     float duration) {
  return DrawLine(from, from + direction, color, duration);
}

void IngameDebugGizmos::Update() {
  std::erase_if(gizmos_, [](const Gizmo& g) { return g.Expired(); });
  ShowLines();
}

void IngameDebugGizmos::OnDisable() {
  // The lines themselves stay in gizmos_, so those not yet expired show again once Update runs.
  for (LineRenderer* r : renderers_) r->gameObject()->SetActive(false);
}

void IngameDebugGizmos::ShowLines() {
  while (renderers_.size() < gizmos_.size()) {
    GameObject* line = GameObject::Create("Debug Line");
    line->SetLayer(0);
    line->transform()->SetParent(transform(), false);
    auto* r = line->AddComponent<LineRenderer>();
    r->useWorldSpace = true;
    r->SetWidth(LINE_WIDTH, LINE_WIDTH);
    renderers_.push_back(r);
  }
  // Renderers pair with lines by index, not by identity: with 3 lines and a pool of 5, renderers 0
  // to 2 are shown and 3 and 4 are hidden.
  for (size_t i = 0; i < renderers_.size(); ++i) {
    LineRenderer* r = renderers_[i];
    const bool shown = i < gizmos_.size();
    if (r->gameObject()->activeSelf() != shown) r->gameObject()->SetActive(shown);
    if (!shown) continue;
    const Gizmo& g = gizmos_[i];
    r->SetPositions({g.WorldFrom(), g.WorldTo()});
    r->SetColors(g.color, g.color);
  }
}

}  // namespace fp
