/*
 * Turns the driver's input into a rate-limited stick position and that into a filtered local
 * rotation. Without an occupant or a controller the goal stays zero, so the stick returns to the
 * centre by itself.
 */
#include "vehicles/joystick.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "vehicles/mod_guard.h"
#include "vehicles/seat.h"

namespace fp {

void Joystick::Update() {
  RunModGuarded("joystick", [&] {
    Vector2 goal;
    if (Seat* s = driverSeat.get(); s && s->occupant && s->occupant->controller) {
      const Vector4 input = s->occupant->controller->AirplaneInput();
      goal = Vector2(Mathf::Clamp(input.z, -1.0f, 1.0f), Mathf::Clamp(input.w, -1.0f, 1.0f));
    }
    // The limit applies to the 2D step: at moveSpeed 5, full deflection on one axis takes 0.2 s.
    stickPosition = Vector2::MoveTowards(stickPosition, goal, moveSpeed * Time::deltaTime());
    const Vector3 current = transform()->localEulerAngles();
    Vector3 angles(stickPosition.y * maxAngle, 0.0f, 0.0f);
    if (vehicleInputType == VehicleInput::Helicopter) {
      angles.y = current.y;
      angles.z = -stickPosition.x * maxAngle;
    } else {
      angles.y = stickPosition.x * maxAngle;
      angles.z = current.z;
    }
    transform()->SetLocalEulerAngles(angleFilter.Tick(angles));
  });
}

}  // namespace fp
