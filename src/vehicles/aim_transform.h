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
#include "engine/object/transform.h"
#include "vehicles/seat.h"

namespace fp {

class AimTransform : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("idleTransform", idleTransform);
    v("aimTransform", aimTransform);
    v("changeSpeed", changeSpeed);
    v("userSeat", userSeat);
  }
  void LateUpdate() override;

  Ref<Transform> idleTransform, aimTransform;
  float changeSpeed = 5.0f;
  Ref<Seat> userSeat;
  float aim = 0.0f;
};

}  // namespace fp
