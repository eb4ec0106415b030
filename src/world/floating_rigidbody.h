#pragma once
// Buoyancy: sample points in the water push their body up.
#include <functional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class FloatingRigidbody : public MonoBehaviour {
 public:
  // Adds an acceleration (independent of mass) to the body at a world point; the physics
  // service's rigid body provides it.
  using AddAccelerationAtPosition = std::function<void(const Vector3& acceleration, const Vector3& position)>;

  // For every sample point in the water adds an upward acceleration of
  // acceleration x clamp01(depth / floatDepth) / the number of sample points, at 1 m above the
  // sample point. Returns how many sample points are in the water. Null samplers are skipped
  // (they still count in the divisor, as the sample list was given).
  static int ApplyFloatingPhysics(const std::vector<Transform*>& samplers, const AddAccelerationAtPosition& body,
                                  float floatDepth, float acceleration);

  // True while enough of its sample points are in water.
  bool waterDragApplied = false;
};

}  // namespace fp
