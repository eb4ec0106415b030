/*
 * Moves a control surface with the pilot's input: Awake records the rest angles, and LateUpdate
 * eases the deflection and rotates from them.
 */
#include "vehicles/control_surface.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "vehicles/mod_guard.h"
#include "vehicles/seat.h"

namespace fp {

void ControlSurface::Awake() { restAngles = transform()->localEulerAngles(); }

void ControlSurface::LateUpdate() {
  RunModGuarded("control surface", [&] {
    Vector4 pilot;
    if (Seat* s = seat.get(); s && s->occupant && s->occupant->controller)
      pilot = s->occupant->controller->AirplaneInput();
    // Weighted axes may add up past the limit: 0.8 and 0.7 give 1.5, clamped to 1.
    const float target = Mathf::Clamp(Vector4::Dot(pilot, input), -1.0f, 1.0f);
    deflection = Mathf::MoveTowards(deflection, target, turnSpeed * Time::deltaTime());
    transform()->SetLocalEulerAngles(restAngles + rotation * deflection);
  });
}

}  // namespace fp
