#pragma once
// The squad leader kit: a carried tool that opens the strategy screen when fired (with the menu at
// the point looked at while aiming) and shows a range finder's reading while aimed.
#include "core/timed_action.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "weapons/weapon.h"

namespace fp {

class SquadLeaderKit : public Weapon {
 public:
  static constexpr int MAX_RANGE = 999;
  static constexpr float RAY_LENGTH = 999999.0f;

  template <class V>
  void Reflect(V& v) {
    Weapon::Reflect(v);
    v("rangeCanvas", rangeCanvas);
    v("rangeText", rangeText);
  }

  void Update() override;
  void Fire(const Vector3& direction, bool useMuzzleDirection) override;
  void Unholster() override;
  void Holster() override;

  // The reading: the distance to the nearest whole metre, capped at 999, or 999 with no hit.
  static int RangeReading(bool hit, float distance);
  // The point the main camera looks at (the ground or the water surface, the nearer) and its
  // distance; false when it looks at neither. The call button's go-to order uses it too.
  static bool LookedAtPoint(Vector3& point, float& distance);

  Ref<Canvas> rangeCanvas;
  Ref<Text> rangeText;
  int range = MAX_RANGE;
  TimedAction rangeRefreshAction{0.3f};
};

}  // namespace fp
