/*
 * Turns pointer drags between spawn-point markers into player orders and keeps the drawn arrows
 * and shields in step with them. Update calls Setup once the minimap has buttons, because the
 * markers copy their anchors from those. From then on StartDragPoint, PointerEntered and EndDrag
 * carry a drag to DragCompleted, which passes the order to OrderManager and files an indicator
 * under it; RemoveOrder undoes both. The static functions that need the screen find it through the
 * singleton and do nothing while there is none.
 */
#include "ai/battle_plan_ui.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_ui.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"

namespace fp {

namespace {
// The result is null for an object with a plain Transform, so callers test it before any layout.
RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }
// A marker's anchor: the point it stands on, 0..1 across the panel.
Vector2 AnchorOf(const TacticsPoint* p) {
  // Only the lower anchor is read, which is the marker's full position as long as its two anchors
  // coincide. A marker without a rectangle counts as the panel's (0, 0) corner.
  const RectTransform* rt = p ? p->rect() : nullptr;
  return rt ? rt->anchorMin() : Vector2();
}
}  // namespace

void BattlePlanUi::Awake() {
  SingletonComponent::Awake();
  if (!canvas) canvas = GetComponent<Canvas>();
}

void BattlePlanUi::Setup() {
  BattlePlanUi* ui = instance.get();
  MinimapUi* minimap = MinimapUi::instance.get();
  ActorManager* registry = ActorManager::instance.get();
  RectTransform* panel = ui ? ui->tacticsPanel.get() : nullptr;
  // The minimap is not required here: without it no button is found, so the old markers go and
  // setUp ends up false.
  if (!ui || !panel || !registry) return;
  // The objects are destroyed while the list still refers to them; clearing it first would leave
  // them on the panel with nothing pointing to them. Indicators of existing orders are not
  // touched.
  for (auto& [sp, tp] : ui->tacticsPoints)
    if (tp) Object::Destroy(tp->gameObject());
  ui->tacticsPoints.clear();
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    SpawnPoint* sp = ref.get();
    Button* button = minimap && sp ? minimap->SpawnPointButton(sp) : nullptr;
    RectTransform* anchorFrom = button ? dynamic_cast<RectTransform*>(button->transform()) : nullptr;
    // A spawn point without a minimap button gets no marker, so no order can be dragged from or to
    // it.
    if (!anchorFrom) continue;
    GameObject* go = ui->tacticsPointPrefab ? Instantiate(ui->tacticsPointPrefab.get(), panel, false)
                                            : GameObject::CreateWith<RectTransform>("Tactics Point");
    // Instantiate has already parented a prefab's copy to the panel; the bare fallback object
    // needs its parent and an image added by hand.
    if (!ui->tacticsPointPrefab) {
      go->transform()->SetParent(panel, false);
      go->AddComponent<Image>();
    }
    go->SetActive(true);
    TacticsPoint* tp = go->GetOrAddComponent<TacticsPoint>();
    if (!tp->graphic) tp->graphic = go->GetComponent<Graphic>();
    tp->spawnPoint = ref;
    if (RectTransform* rt = tp->rect()) {
      // Anchors are fractions of the parent, so the marker matches its button whatever the two
      // panels' sizes: a button at (0.25, 0.5) puts the marker a quarter across and halfway up.
      rt->SetAnchors(anchorFrom->anchorMin(), anchorFrom->anchorMax());
      rt->SetAnchoredPosition(Vector2());
    }
    tp->UpdateColor();
    ui->tacticsPoints.emplace_back(ref, Ref<TacticsPoint>(tp));
  }
  if (RectTransform* a = ui->arrow.get()) a->gameObject()->SetActive(false);
  // If no marker could be made the flag stays false, and Update tries again on a later frame.
  ui->setUp = !ui->tacticsPoints.empty();
}

void BattlePlanUi::Open() {
  BattlePlanUi* ui = instance.get();
  if (!ui || IsOpen()) return;
  MinimapUi::PinToStrategyScreen();
  // Update sets the canvas from this flag every frame; without it the plan would vanish again at
  // the next Update while the loadout screen is closed.
  ui->openOnItsOwn = true;
  if (Canvas* c = ui->canvas.get()) c->SetEnabled(true);
}

void BattlePlanUi::Close() {
  BattlePlanUi* ui = instance.get();
  if (!ui || !IsOpen()) return;
  MinimapUi::PinToIngameScreen();
  ui->openOnItsOwn = false;
  if (Canvas* c = ui->canvas.get()) c->SetEnabled(false);
}

// Reads the canvas rather than openOnItsOwn, so it is also true while the loadout screen is what
// shows the plan, and Open then does nothing.
bool BattlePlanUi::IsOpen() {
  BattlePlanUi* ui = instance.get();
  Canvas* c = ui ? ui->canvas.get() : nullptr;
  return c && c->enabled();
}

void BattlePlanUi::SetTacticsPanelVisible(bool visible) {
  BattlePlanUi* ui = instance.get();
  if (RectTransform* panel = ui ? ui->tacticsPanel.get() : nullptr) panel->gameObject()->SetActive(visible);
}

TacticsPoint* BattlePlanUi::PointOf(const SpawnPoint* point) const {
  for (const auto& [sp, tp] : tacticsPoints)
    if (sp.get() == point) return tp.get();
  return nullptr;
}

void BattlePlanUi::StartDragPoint(TacticsPoint* point) {
  dragStart = point;
  dragging = true;
  // Later siblings are drawn over earlier ones, which keeps the rubber-band arrow above the
  // markers.
  if (RectTransform* a = arrow.get()) a->SetAsLastSibling();
}

// A release away from any marker ends the drag without an order. A release on the starting marker
// passes the same pointer twice, which DragCompleted reads as defend.
void BattlePlanUi::EndDrag() {
  if (dragStart && hoveredPoint) DragCompleted(dragStart.get(), hoveredPoint.get());
  dragging = false;
}

void BattlePlanUi::PointerEntered(TacticsPoint* point) { hoveredPoint = point; }

void BattlePlanUi::PointerExited(TacticsPoint* point) {
  // When markers touch, the pointer may enter the next one before the exit from the last arrives;
  // the comparison stops that late exit from clearing the new hover.
  if (hoveredPoint.get() == point) hoveredPoint.reset();
}

OrderPtr BattlePlanUi::DragCompleted(TacticsPoint* from, TacticsPoint* to) {
  if (!from || !to || !from->spawnPoint || !to->spawnPoint) return nullptr;
  const bool defend = from == to;
  auto order = std::make_shared<Order>(defend ? Order::OrderType::Defend : Order::OrderType::Attack, from->spawnPoint.get(),
                                       to->spawnPoint.get(), true);
  order->basePriority = PLAYER_ORDER_PRIORITY;
  OrderManager::AddPlayerOrder(order);
  GameObject* prefab = defend ? defendShieldPrefab.get() : attackArrowPrefab.get();
  RectTransform* panel = tacticsPanel.get();
  GameObject* go = nullptr;
  if (prefab && panel) {
    go = Instantiate(prefab, panel, false);
  } else {
    go = GameObject::CreateWith<RectTransform>(defend ? "Defend Shield" : "Attack Arrow");
    if (panel) go->transform()->SetParent(panel, false);
    go->AddComponent<Image>();
  }
  go->SetActive(true);
  auto* indicator = go->GetOrAddComponent<TacticsOrderIndicator>();
  if (!indicator->graphic) indicator->graphic = go->GetComponent<Graphic>();
  // An arrow or shield lies across the panel and would otherwise catch pointer events meant for
  // the markers beneath it.
  if (Graphic* g = indicator->graphic.get()) g->raycastTarget = false;
  indicator->order = order;
  if (RectTransform* rt = RectOf(go)) {
    if (defend) {
      rt->SetAnchors(AnchorOf(from), AnchorOf(from));
      rt->SetAnchoredPosition(Vector2());
    } else {
      PlaceArrow(rt, AnchorOf(from), AnchorOf(to));
    }
  }
  // The map compares the shared pointers, not the orders' contents, so repeating a drag files a
  // second order with its own indicator.
  orderIndicators[order] = Ref<TacticsOrderIndicator>(indicator);
  return order;
}

void BattlePlanUi::RemoveOrder(const OrderPtr& order) {
  // The manager drops the order even when no indicator is filed for it.
  OrderManager::RemovePlayerOrder(order);
  auto it = orderIndicators.find(order);
  if (it == orderIndicators.end()) return;
  if (TacticsOrderIndicator* i = it->second.get()) Object::Destroy(i->gameObject());
  orderIndicators.erase(it);
}

void BattlePlanUi::UpdateTacticsPointColor(SpawnPoint* point) {
  BattlePlanUi* ui = instance.get();
  if (TacticsPoint* tp = ui ? ui->PointOf(point) : nullptr) tp->UpdateColor();
}

void BattlePlanUi::ForcePlayerOrdersChanged(bool force) { OrderManager::SetForcePlayerOrders(force); }

void BattlePlanUi::Regroup() {
  FpsActorController* player = FpsActorController::instance.get();
  Actor* a = player ? player->actor.get() : nullptr;
  if (!a || a->dead) return;
  if (Squad* squad = player->playerSquad.get()) squad->Regroup();
}

Vector2 BattlePlanUi::PanelSize() const {
  const RectTransform* panel = tacticsPanel.get();
  return panel ? panel->rect().size() : Vector2();
}

Vector2 BattlePlanUi::LocalPositionWorldPixel(Vector2 screen) const {
  const RectTransform* panel = tacticsPanel.get();
  if (!panel) return Vector2();
  const auto corners = panel->GetWorldCorners();
  const Vector2 c0(corners[0].x, corners[0].y), c2(corners[2].x, corners[2].y);
  const Vector2 span = c2 - c0;
  // No clamping: a pixel outside the panel gives a value below 0 or above 1. With the panel from x
  // = 200 to 600, pixel 300 gives 0.25 and pixel 700 gives 1.25. A panel without width or height
  // yields 0 on that axis instead of a division by zero.
  return Vector2(span.x != 0.0f ? (screen.x - c0.x) / span.x : 0.0f, span.y != 0.0f ? (screen.y - c0.y) / span.y : 0.0f);
}

void BattlePlanUi::PlaceArrow(RectTransform* rt, Vector2 a, Vector2 b) const {
  const Vector2 size = PanelSize();
  // The fractions are scaled to panel units first, or length and angle would be wrong on a panel
  // that is not square. The vector runs from b back to a, hence the half turn added below. On a
  // 400 by 300 panel, a = (0.25, 0.5) and b = (0.75, 0.5) give d = (-200, 0): the length is 200
  // and the angle 180 + 180 = 360, pointing right towards b.
  const Vector2 d((a.x - b.x) * size.x, (a.y - b.y) * size.y);
  rt->SetAnchors(a, a);
  rt->SetAnchoredPosition(Vector2());
  rt->SetSizeDelta(Vector2(d.magnitude(), rt->sizeDelta().y));
  rt->SetLocalEulerAngles(Vector3(0.0f, 0.0f, Mathf::Atan2(d.y, d.x) * Mathf::Rad2Deg + 180.0f));
}

void BattlePlanUi::Update() {
  // The plan is the loadout screen's tactics tab: shown with that screen unless opened on its own.
  if (Canvas* c = canvas.get()) c->SetEnabled(openOnItsOwn || LoadoutUi::IsOpen());
  if (!setUp && MinimapUi::instance && !MinimapUi::instance->minimapSpawnPointButton.empty()) Setup();
  RectTransform* a = arrow.get();
  if (!a) return;
  // Over the starting marker the arrow is hidden, since releasing there means defend. Over empty
  // panel hoveredPoint is null, which differs from dragStart, so the arrow shows and follows the
  // mouse.
  const bool show = dragging && dragStart && hoveredPoint.get() != dragStart.get();
  a->gameObject()->SetActive(show);
  if (!show) return;
  const Vector3 mouse = Input::mousePosition();
  const Vector2 to = hoveredPoint ? AnchorOf(hoveredPoint.get()) : LocalPositionWorldPixel(Vector2(mouse.x, mouse.y));
  PlaceArrow(a, AnchorOf(dragStart.get()), to);
}

}  // namespace fp
