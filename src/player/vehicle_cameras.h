#pragma once
// Camera components placed on vehicle seats: the third-person and first-person seat looks that
// bob on a spring with the vehicle's acceleration, the bomb sight that looks where a released bomb
// lands, the vehicle field of view from the options, and the far plane that follows the scenery.
// Each seat camera works only while its camera is enabled, after all per-frame updates.
#include "core/mean_filter.h"
#include "core/spring.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Camera;
class Vehicle;
class Weapon;

// Looks along the player's facing from a fixed offset of its parent, bobbing with the vehicle.
class ThirdPersonCameraLook : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("useWorldUpDirection", useWorldUpDirection);
    v("positionBobWeight", positionBobWeight);
  }
  void Awake() override;
  void OnEnable() override { spring.position = spring.velocity = Vector3::zero(); }
  void LateUpdate() override;

  bool useWorldUpDirection = true;
  float positionBobWeight = 1.0f;
  Vector3 offset;
  float bobScale = 0.0f;
  Spring spring{20.0f, 5.0f, Vector3::zero(), Vector3::zero(), 1};
  // The vehicle's velocity last frame, for its acceleration.
  Vector3 lastVelocity;
};

// Takes the player's first-person view, its head bobbing against the vehicle's acceleration.
class FirstPersonCameraLook : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("maxHeadBobOffset", maxHeadBobOffset);
    v("headBobPositionWeight", headBobPositionWeight);
    v("headBobRecoilKickWeight", headBobRecoilKickWeight);
  }
  void Awake() override;
  void OnEnable() override { spring.position = spring.velocity = Vector3::zero(); }
  void LateUpdate() override;

  float maxHeadBobOffset = 0.3f;
  float headBobPositionWeight = 0.4f;
  float headBobRecoilKickWeight = 1.0f;
  Vector3 restPosition;
  Spring spring{50.0f, 5.0f, Vector3::zero(), Vector3::zero(), 2};
  Vector3 lastVelocity;
};

// A bomber's sight: looks at the point a bomb released now would hit.
class BombCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weapon", weapon);
    v("lockTargetWhenAiming", lockTargetWhenAiming);
  }
  void LateUpdate() override;
  // Seconds a bomb with start velocity u falls through height h under gravity g (g's y, negative).
  static float FallTime(const Vector3& u, float h, float g);
  // The point the bomb meets, from the camera position p.
  static Vector3 Target(const Vector3& p, const Vector3& u, float h, float g);

  Ref<Weapon> weapon;
  bool lockTargetWhenAiming = true;
  MeanFilter heightFilter{32};
};

// The options' vehicle field of view on its camera.
class VehicleFov : public MonoBehaviour {
 public:
  void Awake() override { Apply(); }
  void Apply();
};

// Every 4th frame the far plane goes to the farthest scenery a grid of view rays meets (at least
// MIN_FAR_PLANE), so open sky costs no depth range.
class CameraAutoClippingPlanes : public MonoBehaviour {
 public:
  static constexpr float MIN_FAR_PLANE = 5.0f;
  template <class V>
  void Reflect(V& v) {
    v("maxDistance", maxDistance);
    v("clippingMask", clippingMask);
  }
  void Update() override;
  // The far plane for the camera now.
  float MeasureFarPlane(const Camera& camera) const;

  float maxDistance = 2000.0f;
  int clippingMask = ~0;
  int frame = 0;
};

}  // namespace fp
