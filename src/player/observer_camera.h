#pragma once
// The spectator's free camera (the player spectating, and photos): smoothed flying, speed and
// field of view on the wheel, following or attaching to a clicked object, a depth-of-field mode
// and a screenshot key. `SpectatorObject` keeps or removes a scene object by spectator mode.
#include "core/mean_filter.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"

namespace fp {

class SpectatorCamera : public SingletonComponent<SpectatorCamera, SingletonRule::LastWins> {
 public:
  enum class ImageEffectType { None = 0, DepthOfField = 1 };
  static constexpr float WHEEL_STEP = 0.05f;
  static constexpr float SPEED_STEP = 1.3f;
  static constexpr int FILTER_SAMPLES = 60;

  template <class V>
  void Reflect(V& v) {
    v("camera", camera);
    v("smoothing", smoothing);
    v("speedMultiplier", speedMultiplier);
  }
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnGUI() override;

  // Flying speed: 5 with Left Ctrl (Shift too), else 80 with Left Shift, else 20, times the
  // multiplier.
  static float MoveSpeed(float multiplier, bool ctrl, bool shift);
  // One wheel step (+0.05 up, -0.05 down) with or without Left Ctrl, by the image effect.
  void ApplyWheel(float step, bool ctrl);
  // The field of view after one notch: fov / 10 clamped to 0.1..2, added up and subtracted down.
  static float WheelFov(float fov, float step);

  Ref<Camera> camera;
  Vector3 velocity, angularVelocity;
  MeanFilterVector3 velocityFilter{FILTER_SAMPLES}, angularVelocityFilter{FILTER_SAMPLES};
  bool smoothing = false;
  float speedMultiplier = 1.0f;
  Ref<Transform> followParent, followTarget;
  Vector3 followTargetLastPosition;
  bool attachToTarget = false;
  bool wasFollowing = false;
  ImageEffectType imageEffect = ImageEffectType::None;
  bool depthOfFieldOn = false;
  float aperture = 0.5f, focalLength = 1.0f, focusDistance = 10.0f;

 private:
  void Attach();
  void Detach();
};

class SpectatorObject : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("destroyInSpectatorMode", destroyInSpectatorMode);
  }
  void Start() override;
  bool destroyInSpectatorMode = false;
};

}  // namespace fp
