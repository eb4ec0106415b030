/*
 * Shows a body's speed along its own forward axis, so sideways sliding and falling do not count.
 */
#include "vehicles/speedometer.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "vehicles/mod_guard.h"

namespace fp {

void Speedometer::Awake() { text = GetComponent<Text>(); }

// A reverse speed of -7.6 with a multiplier of 3.6 is -27.36 and reads "27".
std::string Speedometer::SpeedText(float forwardSpeed, float multiplier) {
  return std::to_string(static_cast<int>(std::trunc(std::fabs(forwardSpeed * multiplier))));
}

void Speedometer::Update() {
  RunModGuarded("speedometer", [&] {
    Rigidbody* rb = target.get();
    Text* t = text.get();
    if (!rb || !t) return;
    t->SetText(SpeedText(rb->transform()->InverseTransformDirection(rb->velocity()).z, multiplier));
  });
}

}  // namespace fp
