#pragma once
// The first-person mouse look: turns the look input into the camera's pitch and yaw. The mover
// holds one by value and runs it every frame; both yaw and pitch turn the camera transform, the
// body is never turned.
#include "engine/math/quaternion.h"

namespace fp {

class Transform;

class MouseLook {
 public:
  // Set while the game is paused, cleared on resume and on every scene load; while set the
  // mouse look does not turn the view.
  static inline bool paused = false;

  // Degrees kept free below the vertical: the pitch stays within 90 - padding up and down.
  float rotationPadding = 3.0f;
  float sensitivityMultiplier = 1.0f;
  bool clampVerticalRotation = true;
  float MinimumX = -90.0f;
  float MaximumX = 90.0f;
  bool smooth = false;
  float smoothTime = 5.0f;
  float aimHorizontalInput = 0.0f;
  float aimVerticalInput = 0.0f;
  bool enabled = true;
  Quaternion m_CharacterTargetRot;
  Quaternion m_CameraTargetRot;

  template <class V>
  void Reflect(V& v) {
    v("rotationPadding", rotationPadding);
    v("sensitivityMultiplier", sensitivityMultiplier);
    v("clampVerticalRotation", clampVerticalRotation);
    v("MinimumX", MinimumX);
    v("MaximumX", MaximumX);
    v("smooth", smooth);
    v("smoothTime", smoothTime);
  }

  void Init(Transform* character, Transform* camera);
  void LookRotation(Transform* character, Transform* camera);
  // The pitch clamp on a local Euler x in 0..360.
  float ClampPitch(float x) const;
};

}  // namespace fp
