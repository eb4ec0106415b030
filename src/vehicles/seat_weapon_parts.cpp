/*
 * Drives small visible parts from the state of a seat, its weapons or a turret. The components are
 * independent: each reads its source objects through references every frame, writes the result to
 * a transform, material or game object, and skips that write when a reference is missing. Those
 * that follow the seat run in LateUpdate, after the Update calls of the same frame.
 */
#include "vehicles/seat_weapon_parts.h"

#include <algorithm>
#include <exception>

#include "actors/actor.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/runtime/time.h"
#include "engine/ui/rect_transform.h"
#include "mods/mod_manager.h"

namespace fp {

void AimTransform::LateUpdate() {
  Transform* idle = idleTransform.get();
  Transform* aimed = aimTransform.get();
  Seat* s = userSeat.get();
  Actor* occupant = s ? s->occupant.get() : nullptr;
  // With no seat assigned the part counts as aimed.
  const float target = !s || (occupant && occupant->IsAiming()) ? 1.0f : 0.0f;
  aim = Mathf::MoveTowards(aim, target, changeSpeed * Time::deltaTime());
  if (!idle || !aimed) return;
  // `aim` moves linearly and only the blend is eased: 0.25 gives a weight of about 0.16, while 0,
  // 0.5 and 1 map to themselves.
  const float t = Mathf::SmoothStep(0.0f, 1.0f, aim);
  transform()->SetPosition(Vector3::Lerp(idle->position(), aimed->position(), t));
  transform()->SetRotation(Quaternion::Slerp(idle->rotation(), aimed->rotation(), t));
}

void AimingWheel::Update() {
  Transform* t = target.get();
  if (!t) return;
  const Vector3 e = t->localEulerAngles();
  const float angle = axis == Axis::X ? e.x : axis == Axis::Y ? e.y : e.z;
  Vector3 own = transform()->localEulerAngles();
  // The angle is made signed before scaling, so 350 with a multiplier of 2 gives -20 and not 700.
  own.z = Mathf::DeltaAngle(0.0f, angle) * rotationMultiplier;
  transform()->SetLocalEulerAngles(own);
}

void RocketPodShaderController::Awake() {
  cutoffPropertyId = Shader::PropertyToID("_CutoffUV");
  if (Renderer* r = GetComponent<Renderer>()) material = r->material();
}

void RocketPodShaderController::Update() {
  Weapon* w = weapon.get();
  if (!w || w->ammo == shownAmmo) return;
  shownAmmo = w->ammo;
  // The capacity check avoids dividing by zero; 7 rounds of 14 write 0.5.
  if (material && w->configuration.ammo > 0)
    material->SetFloat(cutoffPropertyId, static_cast<float>(w->ammo) / static_cast<float>(w->configuration.ammo));
}

void ActivateForSeatWeapon::LateUpdate() {
  Seat* s = seat.get();
  // An empty seat leaves the objects as they were last set.
  if (!s || !s->IsOccupied()) return;
  // Object i belongs to weapon i; surplus objects are not touched.
  const size_t n = std::min(s->weapons.size(), objects.size());
  for (size_t i = 0; i < n; ++i)
    if (GameObject* go = objects[i].get()) go->SetActive(s->weapons[i] && s->weapons[i] == s->activeWeapon);
}

Vector2 MountedStabilizedTurretUIAimIndicator::IndicatorPoint() const {
  MountedStabilizedTurret* t = turret.get();
  // Without a complete turret the indicator rests in the centre.
  if (!t || !t->bearingTransform || !t->pitchTransform) return {0.5f, 0.5f};
  auto place = [](const TurretClamp& clamp, float angle) {
    const float a = TurretClamp::Wrap(angle);
    // With limits of -30 to 30, a local angle of 345 reads as -15 and gives 0.25; without limits
    // the full circle is spread over 0 to 1, so -90 gives 0.25.
    return clamp.enabled ? Mathf::InverseLerp(clamp.min, clamp.max, a) : a / 360.0f + 0.5f;
  };
  return {place(t->clampX, t->bearingTransform->localEulerAngles().y),
          place(t->clampY, t->pitchTransform->localEulerAngles().x)};
}

void MountedStabilizedTurretUIAimIndicator::Update() {
  try {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect || !turret) return;
    const Vector2 p = IndicatorPoint();
    // Both anchors get the same point, which pins the rect there; y is flipped, so a pitch at its
    // minimum sits at the top.
    rect->SetAnchorMin(Vector2(p.x, 1.0f - p.y));
    rect->SetAnchorMax(Vector2(p.x, 1.0f - p.y));
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

}  // namespace fp
