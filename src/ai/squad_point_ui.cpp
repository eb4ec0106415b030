/*
 * Draws the squad order overlay and works out what the player is pointing at. Order points join
 * through Register, which moves their icons under the overlay, and leave through Unregister. Show
 * sets the order kind and enables the canvas; LateUpdate then turns the show or hide timer into a
 * scale for UpdatePointOrders or UpdateTargetOrders, which make the pick and place the selector.
 * The canvas's enabled flag is the open state, so an animated Hide leaves it on until LateUpdate
 * finds the timer done. The pick is frozen meanwhile, so the closing animation keeps showing the
 * choice made at release.
 */
#include "ai/squad_point_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/squad_order_point.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {
RectTransform* RectOf(Component* c) { return c ? dynamic_cast<RectTransform*>(c->transform()) : nullptr; }
void SetActive(Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
void SetActive(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// Null for a missing actor, seat or vehicle; callers take null to mean a target on foot.
Vehicle* SeatedVehicle(const Actor* a) {
  const Seat* s = a ? a->seat.get() : nullptr;
  return s ? s->vehicle.get() : nullptr;
}
Color IconColor(SquadOrderPoint::Type t) {
  switch (t) {
    case SquadOrderPoint::Type::Attack: return Color(1.0f, 0.35f, 0.25f, 0.9f);
    case SquadOrderPoint::Type::Defend: return Color(0.3f, 0.6f, 1.0f, 0.9f);
    default: break;
  }
  return Color(1.0f, 0.9f, 0.4f, 0.9f);
}
// Places a rectangle's centre at a screen pixel inside a container that fills the screen from
// its lower-left corner.
void PlaceAtScreen(RectTransform* rt, RectTransform* container, Vector2 screen) {
  if (!rt || !container) return;
  // Anchored at the lower-left corner, the position counts from that corner, while
  // ScreenPointToLocal counts from the pivot. Subtracting the rect's position converts between
  // them: in an 800 by 600 container with a central pivot, the screen centre is local (0, 0), and
  // less (-400, -300) that is (400, 300).
  rt->SetAnchors(Vector2(), Vector2());
  rt->SetAnchoredPosition(container->ScreenPointToLocal(screen) - container->rect().position());
}
}  // namespace

void SquadPointUi::Awake() {
  SingletonComponent::Awake();
  if (!canvas) canvas = GetComponent<Canvas>();
}

bool SquadPointUi::IsOpen() {
  SquadPointUi* ui = instance.get();
  Canvas* c = ui ? ui->canvas.get() : nullptr;
  return c && c->enabled();
}

void SquadPointUi::Show(SquadPointOrderBaseType t) {
  SquadPointUi* ui = instance.get();
  if (!ui) return;
  ui->type = t;
  const bool pointKind = t == SquadPointOrderBaseType::PointOrder;
  SetActive(ui->pointOrderContainer.get(), pointKind);
  SetActive(ui->pointSelector.get(), pointKind);
  SetActive(ui->targetOrderContainer.get(), !pointKind);
  SetActive(ui->targetSelector.get(), !pointKind);
  // Must be tested before the canvas is enabled below. A call while already open only switches the
  // order kind, without a second sound or a restarted animation.
  if (!IsOpen()) {
    ui->showAction.Start();
    Play(ui->openUiSound.get());
    if (pointKind)
      for (const Ref<SquadOrderPoint>& p : ui->points) ui->SetIcon(p.get(), true);
  }
  // Withdraws a pending animated close; otherwise LateUpdate would disable the canvas once the
  // hide timer ended.
  ui->hiding = false;
  if (Canvas* c = ui->canvas.get()) c->SetEnabled(true);
}

void SquadPointUi::Hide(bool animate) {
  SquadPointUi* ui = instance.get();
  if (!ui) return;
  if (!animate) {
    if (Canvas* c = ui->canvas.get()) c->SetEnabled(false);
    return;
  }
  // UpdatePointOrders skips every icon but the aimed one while the hide timer runs, so the others
  // have to be switched off here.
  if (ui->type == SquadPointOrderBaseType::PointOrder)
    for (const Ref<SquadOrderPoint>& p : ui->points) ui->SetIcon(p.get(), p.get() == ui->aimedPoint.get());
  ui->hideAction.Start();
  ui->hiding = true;
}

SquadOrderPoint* SquadPointUi::GetAimingAtPoint() {
  SquadPointUi* ui = instance.get();
  return ui ? ui->aimedPoint.get() : nullptr;
}

Actor* SquadPointUi::GetAttackTarget() {
  SquadPointUi* ui = instance.get();
  return ui ? ui->attackTarget.get() : nullptr;
}

void SquadPointUi::SetDefaultText(const std::string& text) {
  if (SquadPointUi* ui = instance.get()) ui->defaultText = text;
}

void SquadPointUi::SetIcon(SquadOrderPoint* p, bool on) {
  if (Graphic* g = p ? p->image.get() : nullptr) g->gameObject()->SetActive(on);
}

void SquadPointUi::Register(SquadOrderPoint* point) {
  SquadPointUi* ui = instance.get();
  if (!ui || !point || point->registered) return;
  if (!point->image) point->image = point->GetComponentInChildren<Graphic>(true);
  if (!point->image) {
    // A point without an icon of its own gets a plain one in its type's colour.
    GameObject* go = GameObject::CreateWith<RectTransform>("Order Point Icon");
    Image* icon = go->AddComponent<Image>();
    icon->raycastTarget = false;
    icon->SetColor(IconColor(point->type));
    static_cast<RectTransform*>(go->transform())->SetSizeDelta(Vector2(24.0f, 24.0f));
    point->image = icon;
  }
  if (RectTransform* rt = RectOf(point->image.get())) {
    // The icon leaves its point's hierarchy because PlaceAtScreen works in container coordinates.
    // Its anchors, scale and rotation are then reset so that nothing from its old place carries
    // over.
    rt->SetParent(ui->pointOrderContainer ? static_cast<Transform*>(ui->pointOrderContainer.get()) : ui->transform(), false);
    rt->SetAnchors(Vector2(), Vector2());
    rt->SetLocalScale(Vector3::one());
    rt->SetLocalRotation(Quaternion::identity());
  }
  ui->SetIcon(point, IsOpen());
  ui->points.emplace_back(point);
  point->registered = true;
}

// Clears the flag and destroys the icon even without an overlay instance. Register moved the icon
// out of the point's hierarchy, so it would not go away together with the point.
void SquadPointUi::Unregister(SquadOrderPoint* point) {
  SquadPointUi* ui = instance.get();
  if (!point) return;
  point->registered = false;
  if (Graphic* g = point->image.get()) Object::Destroy(g->gameObject());
  if (!ui) return;
  std::erase_if(ui->points, [point](const Ref<SquadOrderPoint>& p) { return !p || p.get() == point; });
  if (ui->aimedPoint.get() == point) ui->aimedPoint.reset();
}

void SquadPointUi::Play(AudioSource* s) {
  if (s && s->clip) s->PlayOneShot(s->clip);
}
void SquadPointUi::PlayShowUi() {
  if (SquadPointUi* ui = instance.get()) Play(ui->openUiSound.get());
}
void SquadPointUi::PlayCommitOrder() {
  if (SquadPointUi* ui = instance.get()) Play(ui->orderUiSound.get());
}
void SquadPointUi::PlayCommitOrderQuick() {
  if (SquadPointUi* ui = instance.get()) Play(ui->orderQuickUiSound.get());
}
void SquadPointUi::PlayCancelOrderUi() {
  if (SquadPointUi* ui = instance.get()) Play(ui->cancelOrderUiSound.get());
}

// Each accepted dot becomes the new threshold, so the point nearest the view line wins and a later
// one with an equal dot does not replace it. The starting 0.95 admits points within about 18
// degrees of the view direction.
SquadOrderPoint* SquadPointUi::PickAimedPoint(const std::vector<Ref<SquadOrderPoint>>& list, const Camera* cam) {
  if (!cam) return nullptr;
  const Vector3 eye = cam->transform()->position();
  const Vector3 forward = cam->transform()->forward();
  SquadOrderPoint* best = nullptr;
  float bestDot = AIM_DOT;
  for (const Ref<SquadOrderPoint>& ref : list) {
    SquadOrderPoint* p = ref.get();
    if (!p || !p->isActiveAndEnabled()) continue;
    const Vector3 to = p->transform()->position() - eye;
    if (to.magnitude() > p->maxIssueDistance) continue;
    const float dot = Vector3::Dot(forward, to.normalized());
    if (dot > bestDot) {
      best = p;
      bestDot = dot;
    }
  }
  return best;
}

Actor* SquadPointUi::PickAttackTarget(int playerTeam, const Camera* cam, bool requireSight) {
  // The expression 1 - playerTeam below names the other side only for teams 0 and 1.
  if (!cam || playerTeam < 0 || playerTeam > 1) return nullptr;
  const Vector3 eye = cam->transform()->position();
  const Vector3 forward = cam->transform()->forward();
  // A 60 degree field of view gives a half-angle of 12 degrees and a cosine of about 0.978; a
  // narrower view tightens the cone.
  const float a = Mathf::Cos(0.2f * cam->fieldOfView * Mathf::Deg2Rad);
  Actor* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Ref<Actor>& ref : ActorManager::AliveActorsOnTeam(1 - playerTeam)) {
    Actor* target = ref.get();
    if (!target || target->dead) continue;
    if (requireSight && !ActorManager::ActorCanSeePlayer(target)) continue;
    Vehicle* v = SeatedVehicle(target);
    const Vector3 to = (v ? v->TargetLockPoint() : target->CenterPosition()) - eye;
    const float dot = Vector3::Dot(forward, to.normalized());
    if (dot <= a) continue;
    // The lowest score wins. The middle term grows from 0 at the cone's edge to 50 on the view
    // line, so a centred soldier 100 units away scores 50, while a centred target seated in a
    // vehicle at 140 scores 40 and is chosen.
    const float score = to.magnitude() - 50.0f * Mathf::Clamp01((dot - a) / (1.0f - a)) - (v ? 50.0f : 0.0f);
    if (score < bestScore) {
      best = target;
      bestScore = score;
    }
  }
  return best;
}

void SquadPointUi::LateUpdate() {
  Canvas* c = canvas.get();
  if (!c || !c->enabled()) return;
  // 1
  float r = 1.0f;
  const bool hideRuns = !hideAction.TrueDone();
  if (hideRuns) {
    // The selection pops up to full size instead of shrinking: ratio 0 gives 0.5, 1/6 gives 1, and
    // higher ratios stay clamped at 1.
    r = Mathf::Clamp01(3.0f * hideAction.Ratio() + 0.5f);
  } else if (hiding) {
    c->SetEnabled(false);
    return;
  } else {
    r = showAction.TrueDone() ? 1.0f : showAction.Ratio();
  }
  FpsActorController* player = FpsActorController::instance.get();
  Camera* cam = player ? player->GetActiveCamera() : nullptr;
  if (!cam) return;
  if (type == SquadPointOrderBaseType::PointOrder) UpdatePointOrders(r, cam);
  else UpdateTargetOrders(r, cam);
}

void SquadPointUi::UpdatePointOrders(float r, Camera* cam) {
  const bool hideRuns = !hideAction.TrueDone();
  if (!hideRuns) aimedPoint = PickAimedPoint(points, cam);
  RectTransform* container = pointOrderContainer.get();
  const Vector3 eye = cam->transform()->position();
  const Vector3 forward = cam->transform()->forward();
  for (const Ref<SquadOrderPoint>& ref : points) {
    SquadOrderPoint* p = ref.get();
    if (!p || (hideRuns && p != aimedPoint.get())) continue;
    RectTransform* icon = RectOf(p->image.get());
    if (!icon) continue;
    const Vector3 to = p->transform()->position() - eye;
    const float d = to.magnitude();
    if (!p->isActiveAndEnabled() || d > p->maxIssueDistance) {
      SetIcon(p, false);
      continue;
    }
    // Distance shrinks the icon: 5 units gives 1.0, 20 gives 0.8 and 35 gives 0.6, each then
    // multiplied by the animation scale.
    const float scale = Mathf::Lerp(1.0f, 0.6f, (d - 5.0f) / 30.0f) * r;
    icon->SetLocalScale(Vector3(scale, scale, scale));
    // A point behind the camera still projects to screen coordinates, mirrored, so the sign of the
    // dot product is what hides it.
    SetIcon(p, Vector3::Dot(forward, to) > 0.0f);
    const Vector3 s = cam->WorldToScreenPoint(p->transform()->position());
    PlaceAtScreen(icon, container, Vector2(s.x, s.y));
  }
  SetActive(pointSelector.get(), static_cast<bool>(aimedPoint));
  RectTransform* sel = selector.get();
  if (!sel) return;
  if (SquadOrderPoint* aimed = aimedPoint.get(); aimed && RectOf(aimed->image.get())) {
    RectTransform* icon = RectOf(aimed->image.get());
    // The loop above has already placed the icon for this frame. Copying its anchors and position
    // lines the selector up only if both parents have the same rectangle.
    sel->SetAnchors(icon->anchorMin(), icon->anchorMax());
    sel->SetAnchoredPosition(icon->anchoredPosition());
    sel->SetLocalScale(icon->localScale());
    sel->SetSizeDelta(Vector2(sel->sizeDelta().x, SELECTOR_HEIGHT));
    if (Text* label = selectorLabel.get(); label && !hideRuns) label->SetText(aimed->ToString());
  } else {
    sel->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    sel->SetAnchoredPosition(Vector2());
    sel->SetLocalScale(Vector3(r, r, r));
    if (Text* label = selectorLabel.get()) label->SetText(defaultText);
  }
}

void SquadPointUi::UpdateTargetOrders(float r, Camera* cam) {
  const bool hideRuns = !hideAction.TrueDone();
  FpsActorController* player = FpsActorController::instance.get();
  const Actor* me = player ? player->actor.get() : nullptr;
  if (!hideRuns) attackTarget = me ? PickAttackTarget(me->team, cam) : nullptr;
  Actor* target = attackTarget.get();
  SetActive(targetSelector.get(), target != nullptr);
  RectTransform* sel = selector.get();
  if (!target || !sel) return;
  Vehicle* v = SeatedVehicle(target);
  if (Text* label = selectorLabel.get()) label->SetText(v ? "ATTACK " + v->name : "ATTACK SOLDIER");
  Vector2 half;
  if (v) {
    // Half extents are in world units. A vehicle 2 wide is treated as 3 and gets 1.5 each way; one
    // 6 wide gets 3.
    const float h = 0.5f * std::max(3.0f, v->avoidanceSize.x);
    half = Vector2(h, h);
  } else if (target->fallenOver) {
    half = Vector2(0.7f, 0.7f);
  } else {
    switch (target->stance) {
      case Actor::Stance::Crouch: half = Vector2(0.4f, 0.6f); break;
      case Actor::Stance::Prone: half = Vector2(0.75f, 0.35f); break;
      default: half = Vector2(0.35f, 0.95f); break;
    }
  }
  const Vector3 centre = v ? v->TargetLockPoint() : target->CenterPosition();
  const Transform* ct = cam->transform();
  // Projecting two points offset along the camera's own axes and subtracting them gives the
  // target's apparent size as a fraction of the view, so the frame shrinks with distance.
  const Vector3 vr = cam->WorldToViewportPoint(centre + ct->right() * half.x) - cam->WorldToViewportPoint(centre - ct->right() * half.x);
  const Vector3 vu = cam->WorldToViewportPoint(centre + ct->up() * half.y) - cam->WorldToViewportPoint(centre - ct->up() * half.y);
  const float aspect = cam->aspect();
  // Keeps the frame visible on far targets. Scaling the minimum height by the aspect makes the
  // smallest frame square in pixels: at 1920 by 1080 both sides are about 58.
  const float w = std::max(0.03f, std::abs(vr.x)), h = std::max(0.03f * aspect, std::abs(vu.y));
  const Vector3 vc = cam->WorldToViewportPoint(centre);
  // The anchors themselves span the frame, so the offset and size delta below must be zero.
  // Viewport fractions fit here only while the selector's parent covers the camera's whole view.
  sel->SetAnchors(Vector2(vc.x - 0.5f * w, vc.y - 0.5f * h), Vector2(vc.x + 0.5f * w, vc.y + 0.5f * h));
  sel->SetAnchoredPosition(Vector2());
  sel->SetSizeDelta(Vector2());
  sel->SetLocalScale(Vector3(r, r, r));
}

}  // namespace fp
