#pragma once
// A car on the physics engine's wheel colliders: the driver's throttle drives the motor wheels
// and steers the steering wheels; pushing against the wheels' turning brakes them hard. Without a
// driver every wheel holds a parking brake.
#include <vector>

#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/physics/wheel_collider.h"
#include "vehicles/vehicle.h"

namespace fp {

class Car : public Vehicle {
 public:
  struct WheelConfiguration {
    template <class V>
    void Reflect(V& v) {
      v("collider", collider);
      v("motor", motor);
      v("steer", steer);
    }
    Ref<WheelCollider> collider;
    bool motor = false;
    bool steer = false;
  };

  static constexpr float PARKING_BRAKE = 120.0f;
  static constexpr float COUNTER_BRAKE = 300.0f;
  // Wheel speed (rpm) above which throttle against the turning brakes instead.
  static constexpr float COUNTER_BRAKE_RPM = 10.0f;

  template <class V>
  void Reflect(V& v) {
    Vehicle::Reflect(v);
    v("extraStability", extraStability);
    v("maxTorque", maxTorque);
    v("maxSteer", maxSteer);
    v("turningRadius", turningRadius);
    v("wheels", carWheels);
  }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void Die(Actor* killer) override;
  bool CanTurnTowards(const Vector3& offset) const;

  float extraStability = 0.5f;
  float maxTorque = 300.0f;
  float maxSteer = 40.0f;
  float turningRadius = 5.0f;
  float steerAngle = 0.0f;
  // The car's wheel colliders (apart from the vehicle's ray-cast wheels).
  std::vector<WheelConfiguration> carWheels;

 protected:
  void DriverEntered() override;
  void DriverLeft() override;

 private:
  void SetBrakes(float motorTorque, float brakeTorque);
};

}  // namespace fp
