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

namespace fp {

class AimingWheel : public MonoBehaviour {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("rotationMultiplier", rotationMultiplier);
    v("axis", axis);
  }
  void Update() override;

  Ref<Transform> target;
  float rotationMultiplier = 5.0f;
  Axis axis = Axis::X;
};

FP_REFLECT_ENUM(AimingWheel::Axis, X, Y, Z)

}  // namespace fp
