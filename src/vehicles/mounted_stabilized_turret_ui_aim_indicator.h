#pragma once
// Small components that move the parts around a seat weapon: a sight that swings between an idle
// and an aimed pose as the gunner aims, a hand wheel that turns with the joint it drives, a rocket
// pod whose visible rockets follow the loaded ammunition, objects shown for the seat's active
// weapon, and the HUD dot that shows where a stabilised turret's joints point.
#include <climits>
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "vehicles/mounted_stabilized_turret.h"

namespace fp {

class MountedStabilizedTurretUIAimIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("turret", turret);
  }
  void Update() override;
  // The dot's place on the panel (0..1 each way) for the joints' present angles.
  Vector2 IndicatorPoint() const;

  Ref<MountedStabilizedTurret> turret;
};

}  // namespace fp
