#pragma once
// Scrolls a track or belt texture with the speed of the vehicle it is fitted to: every frame the
// offset grows by offsetPerSpeed x (the vehicle's local velocity along speedAxis) x frame time.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "world/material_target.h"

namespace fp {

class Vehicle;

class UvVehicleTrackScroll : public UvOffset {
 public:
  Vector3 speedAxis{0, 0, 1};
  Vector2 offsetPerSpeed{0, 1};
  Ref<Vehicle> vehicle;  // the vehicle among the parents, found at creation

  template <class V>
  void Reflect(V& v) {
    UvOffset::Reflect(v);
    v("speedAxis", speedAxis);
    v("offsetPerSpeed", offsetPerSpeed);
  }
  void Awake() override;
  void Update() override;
};

}  // namespace fp
