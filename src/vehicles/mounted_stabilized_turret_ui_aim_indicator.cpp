/*
 * Shows the joints' real local angles rather than the wanted aim, by moving both anchors of its
 * own rectangle to one point. Without a turret the dot stays where it was; with a joint missing it
 * sits in the centre.
 */
#include "vehicles/mounted_stabilized_turret_ui_aim_indicator.h"

#include <algorithm>
#include <exception>

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "mods/mod_manager.h"

namespace fp {

Vector2 MountedStabilizedTurretUIAimIndicator::IndicatorPoint() const {
  MountedStabilizedTurret* t = turret.get();
  if (!t || !t->bearingTransform || !t->pitchTransform) return {0.5f, 0.5f};
  auto place = [](const TurretClamp& clamp, float angle) {
    const float a = TurretClamp::Wrap(angle);
    // A clamped joint spreads its limits over the panel: with -10 to 30, an angle of 10 gives 0.5.
    // An unclamped one spreads the full turn, so 90 degrees gives 0.75.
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
    rect->SetAnchorMin(Vector2(p.x, 1.0f - p.y));
    rect->SetAnchorMax(Vector2(p.x, 1.0f - p.y));
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

}  // namespace fp
