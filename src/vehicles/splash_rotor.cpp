/*
 * Derives the angle from elapsed time, so frame rate does not matter.
 */
#include "vehicles/splash_rotor.h"

#include "engine/runtime/time.h"

namespace fp {

void SplashRotor::LateUpdate() { transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, Time::time() * SPIN_RATE)); }

}  // namespace fp
