/*
 * Pushes a rigid body up at its sample points and switches its drag as it enters or leaves the
 * water. Awake records the body's own drags; each FixedUpdate applies the lift, counts the wet
 * points and changes drag only when the wet state flips. The lift itself goes through a callback,
 * so it can also act on something other than a Rigidbody.
 */
#include "world/floating_rigidbody.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "world/water_level.h"

namespace fp {

int FloatingRigidbody::ApplyFloatingPhysics(const std::vector<Transform*>& samplers,
                                            const AddAccelerationAtPosition& body, float floatDepth,
                                            float acceleration) {
  if (samplers.empty()) return 0;
  int inWater = 0;
  // With 4 points and acceleration 10 each share is 2.5; a point 0.25 m deep at float depth 0.5
  // then adds 1.25.
  float share = acceleration / static_cast<float>(samplers.size());
  for (Transform* sampler : samplers) {
    if (!sampler) continue;
    Vector3 p = sampler->position();
    float depth = 0.0f;
    if (!WaterLevel::IsInWater(p, depth)) continue;
    ++inWater;
    // A zero float depth means full lift as soon as the point is wet.
    float ratio = floatDepth > 0.0f ? Mathf::Clamp01(depth / floatDepth) : 1.0f;
    if (body) body(Vector3::up() * (share * ratio), p + Vector3::up());
  }
  return inWater;
}

int FloatingRigidbody::ApplyFloatingPhysics(const std::vector<Transform*>& samplers, Rigidbody* body,
                                            float floatDepth, float acceleration) {
  AddAccelerationAtPosition push;
  // Without a body the callback stays empty: wet points are still counted, but nothing is pushed.
  if (body) push = [body](const Vector3& a, const Vector3& at) { body->AddForceAtPosition(a, at, ForceMode::Acceleration); };
  return ApplyFloatingPhysics(samplers, push, floatDepth, acceleration);
}

void FloatingRigidbody::Awake() {
  rigidbody = GetComponent<Rigidbody>();
  if (Rigidbody* body = rigidbody.get()) {
    dryDrag = body->drag();
    dryAngularDrag = body->angularDrag();
  }
}

void FloatingRigidbody::FixedUpdate() {
  std::vector<Transform*> samplers;
  samplers.reserve(floatingSamplers.size());
  // Null entries are passed on so that the divisor stays the full list size.
  for (const Ref<Transform>& s : floatingSamplers) samplers.push_back(s.get());
  Rigidbody* body = rigidbody.get();
  const int c = ApplyFloatingPhysics(samplers, body, floatDepth, floatAcceleration);
  samplersInWater = c;
  const int n = static_cast<int>(samplers.size());
  // One sample point needs 1 wet, four need 2. Without the n > 0 test an empty list would count as
  // wet, since 0 >= 0.
  const bool wet = n > 0 && c >= std::min(MIN_SAMPLERS_IN_WATER, n);
  if (body && wet && !waterDragApplied) {
    body->SetDrag(waterDrag);
    body->SetAngularDrag(waterAngularDrag);
  } else if (body && !wet && waterDragApplied) {
    body->SetDrag(dryDrag);
    body->SetAngularDrag(dryAngularDrag);
  }
  waterDragApplied = wet;
}

}  // namespace fp
