/*
 * Step runs a damped random motion: a push redrawn at random intervals feeds a velocity, which
 * moves the offset applied on top of the rotation stored by Awake. Update only supplies the clock.
 */
#include "world/wind_direction.h"

#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

void WindDirection::Awake() { baseRotation = transform()->rotation(); }

void WindDirection::Update() { Step(Time::time(), Time::deltaTime()); }

void WindDirection::Step(float now, float dt) {
  // 1
  if (now >= nextChangeTime) {
    offsetAcceleration = Vector2(random.Range(-acceleration, acceleration), random.Range(-acceleration, acceleration));
    // nextChangeTime starts at 0, so the first step already draws a push.
    nextChangeTime = now + random.Range(minChangeTime, maxChangeTime);
  }
  // 2: the offset is held inside its bounds; the velocity is not.
  offsetVelocity += (offsetAcceleration - offsetVelocity * drag) * dt;
  // Uses the velocity just updated. Under a steady push of 100 with drag 5 it settles near 20
  // degrees per second.
  offset += offsetVelocity * dt;
  offset.x = Mathf::Clamp(offset.x, -maxOffset.x, maxOffset.x);
  offset.y = Mathf::Clamp(offset.y, -maxOffset.y, maxOffset.y);
  // 3
  transform()->SetRotation(baseRotation * Quaternion::Euler(offset.x, offset.y, 0.0f));
}

}  // namespace fp
