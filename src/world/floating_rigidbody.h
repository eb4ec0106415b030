#pragma once
// Buoyancy: sample points in the water push their rigid body up, and while enough of them are
// wet the body takes the water's drag instead of its own.
#include <functional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Rigidbody;

class FloatingRigidbody : public MonoBehaviour {
 public:
  static constexpr int MIN_SAMPLERS_IN_WATER = 2;

  // Adds an acceleration (independent of mass) at a world point.
  using AddAccelerationAtPosition = std::function<void(const Vector3& acceleration, const Vector3& position)>;

  // For every sample point in the water adds an upward acceleration of
  // acceleration x clamp01(depth / floatDepth) / the number of sample points, at 1 m above the
  // sample point. Returns how many sample points are in the water. Null samplers are skipped
  // (they still count in the divisor, as the sample list was given).
  static int ApplyFloatingPhysics(const std::vector<Transform*>& samplers, const AddAccelerationAtPosition& body,
                                  float floatDepth, float acceleration);
  static int ApplyFloatingPhysics(const std::vector<Transform*>& samplers, Rigidbody* body, float floatDepth,
                                  float acceleration);

  template <class V>
  void Reflect(V& v) {
    v("floatingSamplers", floatingSamplers);
    v("floatAcceleration", floatAcceleration);
    v("floatDepth", floatDepth);
    v("waterDrag", waterDrag);
    v("waterAngularDrag", waterAngularDrag);
  }

  void Awake() override;
  void FixedUpdate() override;

  std::vector<Ref<Transform>> floatingSamplers;
  float floatAcceleration = 10.0f;
  float floatDepth = 0.5f;
  float waterDrag = 2.0f;
  float waterAngularDrag = 2.0f;
  // The body's own drags, recorded when created and restored when it leaves the water.
  float dryDrag = 0.0f;
  float dryAngularDrag = 0.0f;
  Ref<Rigidbody> rigidbody;
  int samplersInWater = 0;
  // True while at least min(2, samplers) sample points were in water in the last physics step.
  // A body without sample points never counts as in water.
  bool waterDragApplied = false;
};

}  // namespace fp
