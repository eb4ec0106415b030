/*
 * Implements small, independent UI components that react to pointer events, game time or vehicle
 * state and write the result to colours, transforms or active flags. What Awake looks up or
 * records is used by the later per-frame methods, which skip their work when the reference they
 * need is empty.
 */
#include "frontend/ui_widgets.h"

#include <cmath>

#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "vehicles/vehicle.h"

namespace fp {

// ---- ButtonHoverTransition

void ButtonHoverTransition::FadeTo(const Color& c, float seconds) {
  if (Graphic* g = overlayGraphic.get()) g->CrossFadeColor(c, seconds, false, true);
}

void ButtonHoverTransition::OnEnable() { FadeTo(normalColor, 0.01f); }

void ButtonHoverTransition::OnPointerEnter(PointerEventData&) {
  // Recorded even under an override, so that ReleaseOverride can pick the colour that fits the
  // pointer's state at that moment.
  isHovered = true;
  if (!isOverridden) FadeTo(hoverColor, transitionTime);
}

void ButtonHoverTransition::OnPointerExit(PointerEventData&) {
  isHovered = false;
  if (!isOverridden) FadeTo(normalColor, transitionTime);
}

void ButtonHoverTransition::OverrideColor(const Color& color) {
  isOverridden = true;
  FadeTo(color, transitionTime);
}

void ButtonHoverTransition::ReleaseOverride() {
  isOverridden = false;
  FadeTo(isHovered ? hoverColor : normalColor, transitionTime);
}

// ---- MoveOnHover

void MoveOnHover::Awake() {
  // Read once, because Update writes base plus offset as an absolute position. Reading it again
  // during a slide would add the offset twice.
  if (RectTransform* t = target.get()) basePosition = t->anchoredPosition();
}

void MoveOnHover::Update() {
  // With changeSpeed 4 and a 0.05 s frame the step is 0.2, so a full slide takes 0.25 s. A pointer
  // that leaves midway turns the slide back from where it is.
  hoverAmount = Mathf::MoveTowards(hoverAmount, isHovered ? 1.0f : 0.0f, changeSpeed * Time::deltaTime());
  if (RectTransform* t = target.get()) t->SetAnchoredPosition(basePosition + offset * hoverAmount);
}

// ---- UiAnimator, UiAnimatorExtended

void UiAnimator::Update() {
  if (periodTime <= 0.0f) return;
  // At 7.5 s with period 2, fmod gives 1.5 and the curve is read at 0.75.
  const float a = curve.Evaluate(std::fmod(Time::time(), periodTime) / periodTime);
  transform()->SetLocalScale(scale * a);
  transform()->SetLocalEulerAngles(rotation * a);
}

void UiAnimatorExtended::Update() {
  if (periodTime <= 0.0f) return;
  const float x = std::fmod(Time::time() + phaseOffset, periodTime) / periodTime;
  // Clamping keeps a curve that overshoots from pushing the blend past either end.
  const float b = Mathf::Clamp01(curve.Evaluate(x));
  transform()->SetLocalScale(startScale + (endScale - startScale) * b);
  transform()->SetLocalEulerAngles(startRotation + (endRotation - startRotation) * b);
}

// ---- PulsingGraphic

void PulsingGraphic::Awake() {
  graphic = GetComponent<Graphic>();
  if (Graphic* g = graphic.get()) color = g->color();
  // Must come before the Update call below, which reads this action's ratio.
  startupAction.StartLifetime(startupTime);
  Update();  // transparent from creation, whatever the sine says
}

void PulsingGraphic::Update() {
  Graphic* g = graphic.get();
  if (!g) return;
  const float r = startupAction.Ratio();
  // The first factor eases in: 0 at ratio 0, about 0.29 at 0.5 and 1 at 1. The absolute sine beats
  // twice per sine cycle, so pulseSpeed 1 gives a beat about every 3.14 s.
  const float opacity = (1.0f - std::cos(r * Mathf::PI / 2.0f)) * std::fabs(std::sin(Time::time() * pulseSpeed));
  g->SetColor(Color(color.r, color.g, color.b, opacity));
}

// ---- UiElementTracker

void UiElementTracker::Awake() {
  canvas = GetComponentInParent<Canvas>();
  rectTransform = dynamic_cast<RectTransform*>(transform());
}

void UiElementTracker::LateUpdate() {
  Camera* cam = GameManager::GetMainCamera();
  Transform* t = target.get();
  RectTransform* rt = rectTransform.get();
  if (!cam || !t || !rt) return;
  const Vector3 screen = cam->WorldToScreenPoint(t->position());
  rt->SetAnchoredPosition(Vector2(screen.x, screen.y));
  if (GameObject* marker = activateWhenInFrontOfCamera.get()) marker->SetActive(screen.z > 0.0f);
}

// ---- ActivateWhenLocked

void ActivateWhenLocked::Awake() { vehicle = GetComponentInParent<Vehicle>(); }

void ActivateWhenLocked::LateUpdate() {
  Vehicle* v = vehicle.get();
  if (!v) return;
  const bool tracked = v->IsBeingTrackedByMissile();
  if (GameObject* missile = isTrackedByMissileObject.get()) missile->SetActive(tracked);
  // Missile tracking takes precedence, so a vehicle both tracked and being locked shows only the
  // missile marker.
  if (GameObject* locked = isBeingLockedObject.get()) locked->SetActive(!tracked && v->IsBeingLocked());
}

// ---- ActivateChildren

void ActivateChildren::Awake() {
  Transform* t = transform();
  // Grandchildren keep their own active flags.
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
}

}  // namespace fp
