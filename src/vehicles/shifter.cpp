/*
 * Swings a lever between its rest pose in reverse gear and a fully rotated pose otherwise. Awake
 * must store the rest angles before Update adds the offset to them.
 */
#include "vehicles/shifter.h"

#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "vehicles/arcade_car.h"

namespace fp {

void Shifter::Awake() {
  startAngles = transform()->localEulerAngles();
  car = GetComponentInParent<ArcadeCar>(true);
}

void Shifter::Update() {
  ArcadeCar* c = car.get();
  if (!c) return;
  // At a speed of 5 the full throw takes 0.2 seconds; the angles are rebuilt from the rest pose,
  // so no error builds up.
  forwardAmount = Mathf::MoveTowards(forwardAmount, c->inReverseGear ? 0.0f : 1.0f, shiftSpeed * Time::deltaTime());
  transform()->SetLocalEulerAngles(startAngles + shiftForwardRotation * forwardAmount);
}

}  // namespace fp
