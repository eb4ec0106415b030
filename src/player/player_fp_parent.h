#pragma once
// The player's first-person rig: the chain of transforms between the body and the first-person
// camera and weapon. It adds walk and crawl bob, recoil through two damped springs, camera kicks,
// weapon snap, screenshake, lean and the aim field-of-view blend. One per match scene
// (`instance`); weapons, the player's controller and scripts call it.
#include "core/mean_filter.h"
#include "core/singleton_component.h"
#include "core/spring.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Actor;
class Camera;
class FirstPersonController;
class Transform;

class PlayerFpParent : public SingletonComponent<PlayerFpParent, SingletonRule::LastWins> {
 public:
  static constexpr float DEFAULT_AIM_FOV = 45.0f;

  PlayerFpParent();
  PlayerFpParent(const PlayerFpParent&) = default;

  template <class V>
  void Reflect(V& v) {
    v("fpCamera", fpCamera);
    v("fpCameraRoot", fpCameraRoot);
    v("fpCameraParent", fpCameraParent);
    v("movementProbe", movementProbe);
    v("shoulderParent", shoulderParent);
    v("weaponParent", weaponParent);
    v("aimBlendSpeed", aimBlendSpeed);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // Recoil v: both springs get velocity; the camera kicks too when asked and no screenshake runs.
  void ApplyRecoil(const Vector3& v, bool withKick);
  void KickCamera(const Vector3& euler);
  void ApplyWeaponSnap(float magnitude, float duration, float frequency);
  // Magnitude 0..50, 1..15 iterations; replaces a running screenshake.
  void ApplyScreenshake(float magnitude, int iterations);
  void ResetRecoil();
  void ResetCameraOffset();
  // The option is a horizontal angle; the camera's vertical one is derived from the screen.
  void SetupHorizontalFov(float horizontal);
  void SetAimFov(float fov, bool force = false);
  void SetFov(float base, float aim);
  void Aim() { aiming = true; }
  void StopAim() { aiming = false; }
  Vector3 GetSpringLocalPosition() const { return positionSpring.position; }
  Vector3 GetKickLocalEuler() const;
  Vector3 GetSpringLocalEuler(bool withKick) const;
  // 2 atan(tan(h / 2) / aspect), in degrees.
  static float VerticalFov(float horizontal, float aspect);

  Ref<Camera> fpCamera;
  Ref<Transform> fpCameraRoot, fpCameraParent, movementProbe, shoulderParent, weaponParent;
  Ref<FirstPersonController> mover;
  Ref<Actor> actor;
  Spring positionSpring;
  Spring rotationSpring;
  Vector3 shoulderRestPosition, weaponRestPosition;
  Vector3 lastProbePosition, lastProbeEuler;
  Vector3 kickEuler;
  TimedAction kickAction{0.2f};
  TimedAction snapAction{0.5f};
  float snapMagnitude = 0.5f;
  float snapFrequency = 5.0f;
  MeanFilterVector3 moveFilter{16};
  float lean = 0.0f;
  bool aiming = false;
  bool screenshakeRunning = false;
  RoutineHandle screenshakeRoutine{};
  float horizontalFov = 60.0f;
  float baseFov = 60.0f;
  float aimFov = DEFAULT_AIM_FOV;
  float aimBlend = 0.0f;
  float aimBlendSpeed = 5.0f;
  float walkBob = 0.0f, crawlBob = 0.0f, weaponPitchFollow = 0.0f;
  TimedAction proneCrawlAction{0.5f};

 private:
  Routine Screenshake(float magnitude, int iterations);
  // The camera root's pitch in -180..180.
  float RootPitch() const;
};

}  // namespace fp
