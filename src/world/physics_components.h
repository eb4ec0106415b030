#pragma once
// Small components that move, push, spin or ground their own object: placed on object templates
// and scene objects (vehicles, props, effects). Each acts on its own object only; forces are
// accelerations, independent of mass.
#include <vector>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"

namespace fp {

class Vehicle;

// Keeps its object (and offsetChildren) on the ground: late each frame a ray straight down finds
// the ground, searching from `up` above to `below` below the origin height; the first frame uses
// the wider first-ray pair.
class RaycastToGround : public MonoBehaviour {
 public:
  static constexpr int GROUND_MASK = 2232321;

  template <class V>
  void Reflect(V& v) {
    v("firstRayOriginStartVerticalOffset", firstRayOriginStartVerticalOffset);
    v("firstRayLengthBelowOrigin", firstRayLengthBelowOrigin);
    v("rayOriginStartVerticalOffset", rayOriginStartVerticalOffset);
    v("rayLengthBelowOrigin", rayLengthBelowOrigin);
    v("allowIncrementalRayOrigin", allowIncrementalRayOrigin);
    v("offsetChildren", offsetChildren);
  }

  void Start() override;
  void LateUpdate() override;

  float firstRayOriginStartVerticalOffset = 5.0f;
  float firstRayLengthBelowOrigin = 5.0f;
  float rayOriginStartVerticalOffset = 1.0f;
  float rayLengthBelowOrigin = 1.0f;
  // Start the search from the last ground height instead of the object's height, so that it
  // follows slopes steeper than the search per frame.
  bool allowIncrementalRayOrigin = false;
  std::vector<Ref<Transform>> offsetChildren;
  float lastGroundHeight = 0.0f;
  bool isFirstRay = true;
};

// Spins about its own local axes at `speed` degrees per second, each axis offset once by a
// random amount within randomSpeedOffset.
class Rotate : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("randomSpeedOffset", randomSpeedOffset);
  }
  void Awake() override;
  void Update() override;

  Vector3 speed;
  Vector3 randomSpeedOffset;
  Vector3 actualSpeed;
};

// Bobs up and down: local position (0, sin(time x frequency) x amplitude, 0).
class SineHover : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("amplitude", amplitude);
    v("frequency", frequency);
  }
  void Update() override;

  float amplitude = 0.0f;
  float frequency = 0.0f;
};

// Adds `force` to its rigid body every physics step, as an acceleration.
class ConstantForce : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("force", force);
  }
  void Awake() override;
  void FixedUpdate() override;

  Ref<Rigidbody> rigidbody;
  Vector3 force;
};

// Holds its object at world height `height`, late each frame.
class ForceHeight : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("height", height);
  }
  void LateUpdate() override;

  float height = 0.0f;
};

// Animated track links: blend shape 0 of the renderer runs through one link per linkDistance
// metres that the vehicle's body moves along the sample transform's forward direction.
class GeometryTrack : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("renderer", renderer);
    v("speedSampleTransform", speedSampleTransform);
    v("linkDistance", linkDistance);
    v("vehicleRigidbody", vehicleRigidbody);
  }
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  Ref<SkinnedMeshRenderer> renderer;
  Ref<Transform> speedSampleTransform;
  float linkDistance = 0.3f;
  Ref<Rigidbody> vehicleRigidbody;
  float trackSpeed = 0.0f;
  float trackPhase = 0.0f;
};

// Spins a burning vehicle: a random torque (each axis between minTorque and maxTorque, with a
// random sign where the flip is allowed) scaled by the engine's power, while it burns and lives.
class SpinWhenBurning : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("minTorque", minTorque);
    v("maxTorque", maxTorque);
    v("allowFlipX", allowFlipX);
    v("allowFlipY", allowFlipY);
    v("allowFlipZ", allowFlipZ);
  }
  void Awake() override;
  void FixedUpdate() override;

  Vector3 minTorque;
  Vector3 maxTorque;
  bool allowFlipX = false;
  bool allowFlipY = false;
  bool allowFlipZ = false;
  Vector3 spinTorque;
  Ref<Vehicle> vehicle;
};

}  // namespace fp
