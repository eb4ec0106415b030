#pragma once
// The player's body mover: turns the move input into walking, running, swimming, sliding on steep
// slopes, jumping and falling on the capsule character controller of its object, keeps the body on
// the ground, bobs the camera parent, raises step events and runs the mouse look. The player's
// controller sets its speeds, flags and sensitivity every frame.
// The FOV kick and the two bobs stay here: records used only as the mover's members.
#include <functional>
#include <memory>

#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "player/mouse_look.h"

namespace fp {

class AudioClip;
class AudioSource;
class Camera;
class CharacterController;
class Transform;

// Widens a camera's field of view while running.
class FovKick {
 public:
  float FOVIncrease = 3.0f;
  float TimeToIncrease = 1.0f;
  float TimeToDecrease = 1.0f;
  Ref<Camera> camera;
  float originalFov = 60.0f;

  template <class V>
  void Reflect(V& v) {
    v("FOVIncrease", FOVIncrease);
    v("TimeToIncrease", TimeToIncrease);
    v("TimeToDecrease", TimeToDecrease);
  }
  void Setup(Camera* cam);
  // Routines for the owner to run: up to original + increase, and back down to original.
  Routine FOVKickUp();
  Routine FOVKickDown();
};

// The step-driven head bob: a curve sampled along the step cycle, sideways at half the rate.
class CurveControlledBob {
 public:
  float HorizontalBobRange = 0.05f;
  float VerticalBobRange = 0.05f;
  float VerticaltoHorizontalRatio = 2.0f;
  AnimationCurve Bobcurve;  // one period over 0..2; a sine when empty

  template <class V>
  void Reflect(V& v) {
    v("HorizontalBobRange", HorizontalBobRange);
    v("VerticalBobRange", VerticalBobRange);
    v("VerticaltoHorizontalRatio", VerticaltoHorizontalRatio);
  }
  void Setup(Camera* cam, float bobBaseInterval);
  // The camera parent's local position for this step at the given speed.
  Vector3 DoHeadBob(float speed, float dt);

 private:
  float Curve(float t) const;
  float cyclePositionX_ = 0.0f, cyclePositionY_ = 0.0f;
  float bobBaseInterval_ = 1.0f;
  Vector3 originalCameraPosition_;
};

// The landing dip: the offset goes down to BobAmount and back over twice BobDuration.
class LerpControlledBob {
 public:
  float BobDuration = 0.15f;
  float BobAmount = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("BobDuration", BobDuration);
    v("BobAmount", BobAmount);
  }
  float Offset() const { return offset_; }
  Routine DoBobCycle();

 private:
  float offset_ = 0.0f;
};

class FirstPersonController : public MonoBehaviour {
 public:
  // Every layer except 8, 9, 10, 22 and 23.
  static constexpr int HIT_LAYER_MASK = -12584705;
  static constexpr float MOVE_SPEED_CYCLE_GAIN_CAP = 6.5f;

  template <class V>
  void Reflect(V& v) {
    v("inputEnabled", inputEnabled);
    v("m_WalkSpeed", m_WalkSpeed);
    v("m_RunSpeed", m_RunSpeed);
    v("m_SwamSpeed", m_SwamSpeed);
    v("m_RunstepLenghten", m_RunstepLenghten);
    v("m_JumpSpeed", m_JumpSpeed);
    v("m_StickToGroundForce", m_StickToGroundForce);
    v("m_GravityMultiplier", m_GravityMultiplier);
    v("m_MouseLook", m_MouseLook);
    v("m_UseFovKick", m_UseFovKick);
    v("m_FovKick", m_FovKick);
    v("m_UseHeadBob", m_UseHeadBob);
    v("m_HeadBob", m_HeadBob);
    v("m_JumpBob", m_JumpBob);
    v("m_StepInterval", m_StepInterval);
    v("cameraParent", cameraParent);
    v("m_Camera", m_Camera);
    v("canJump", canJump);
    v("movementEnabled", movementEnabled);
    v("allowJumpSlideMaxAngle", allowJumpSlideMaxAngle);
    v("slidingAngle", slidingAngle);
    v("slideAccelerationRate", slideAccelerationRate);
    v("slidingControlLossFactor", slidingControlLossFactor);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  // Stores the move input, jump flag and speed scale; the aim values go to the mouse look.
  void SetInput(float horizontal, float vertical, bool jump, float aimHorizontal, float aimVertical, float speedScale);
  void ResetSliding();
  void ResetVelocity() { m_MoveDir = Vector3::zero(); }
  float StepCycle() const { return m_StepInterval != 0.0f ? m_StepCycle / m_StepInterval : 0.0f; }
  float StepSpeed() const { return m_StepSpeed; }
  Vector3 Velocity() const;
  bool OnGround() const;
  void SetMouseSensitivity(float s) { m_MouseLook.sensitivityMultiplier = s; }
  void SetMouseVerticalPadding(float p) { m_MouseLook.rotationPadding = p; }
  void SetMouseEnabled(bool b) { m_MouseLook.enabled = b; }
  void SetMovementEnabled(bool b) { movementEnabled = b; }
  // Moves the capsule when its collider is on; the collision flags of the move.
  uint32_t Move(const Vector3& motion);
  void EnableCharacterController();
  void DisableCharacterController();
  CharacterController* characterController() const;

  bool inputEnabled = true;
  bool m_IsWalking = true;
  float m_WalkSpeed = 3.7f;
  float m_RunSpeed = 6.5f;
  float m_SwamSpeed = 2.5f;
  float m_RunstepLenghten = 0.7f;
  float m_JumpSpeed = 5.0f;
  float m_StickToGroundForce = 10.0f;
  float m_GravityMultiplier = 2.0f;
  MouseLook m_MouseLook;
  bool m_UseFovKick = false;
  FovKick m_FovKick;
  bool m_UseHeadBob = false;
  CurveControlledBob m_HeadBob;
  LerpControlledBob m_JumpBob;
  float m_StepInterval = 2.5f;
  std::shared_ptr<AudioClip> m_JumpSound, m_LandSound;
  bool playFootStepAudio = false;
  bool onTerrain = false;
  bool sprinting = false;
  bool canJump = true;
  Ref<Transform> cameraParent;
  Ref<Camera> m_Camera;
  bool m_Jump = false;
  Vector2 m_Input;
  Vector3 m_MoveDir;
  Ref<CharacterController> m_CharacterController;
  uint32_t m_CollisionFlags = 0;
  bool m_PreviouslyGrounded = false;
  Vector3 m_OriginalCameraPosition;
  float m_StepCycle = 0.0f, m_StepSpeed = 0.0f, m_NextStep = 0.0f;
  bool m_Jumping = false;
  Ref<AudioSource> m_AudioSource;
  float horizontalInput = 0.0f, verticalInput = 0.0f;
  bool jumpInput = false;
  bool movementEnabled = true;
  float allowJumpSlideMaxAngle = 60.0f;
  float slidingAngle = 40.0f;
  float slideAccelerationRate = 50.0f;
  float slidingControlLossFactor = 1.0f;
  float allowJumpSlideMaxDot = 0.5f, slidingDot = 0.766f;
  float lastSlideDot = 1.0f;
  bool sliding = false;
  Vector3 slidingVelocity;
  bool inWater = false;
  float waterHeight = 0.0f;
  float jumpTimestamp = -100.0f;
  float lastFallFastTime = -100.0f;
  std::function<void()> onJump, onLand;
  float speedScale = 1.0f;

 private:
  void ProgressStepCycle(float speed, float dt);
  void UpdateCameraPosition(float speed, float dt);
  void PlaySound(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace fp
