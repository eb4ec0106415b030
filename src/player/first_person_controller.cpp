/*
 * Moves the player's capsule from stored input. SetInput only records values; Update applies the
 * look, spots landings and latches jump requests, and FixedUpdate turns the input into m_MoveDir,
 * moves the capsule and advances steps and bob. m_MoveDir carries the vertical speed from one
 * fixed step to the next, while its x and z are rebuilt each time. The field-of-view kick and
 * landing dip run as routines on this component, and the dip's offset is read when the camera
 * parent is placed.
 */
#include "player/first_person_controller.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"

namespace fp {

// ---- field-of-view kick

void FovKick::Setup(Camera* cam) {
  camera = cam;
  // This is the base both routines work from, so it must be read while no kick is applied.
  if (cam) originalFov = cam->fieldOfView;
}

Routine FovKick::FOVKickUp() {
  Camera* cam = camera.get();
  if (!cam || TimeToIncrease <= 0.0f) co_return;
  // Starts from the width already reached, so a kick that interrupts another does not jump: with
  // base 60 and increase 3, a view of 61.5 begins halfway through.
  float t = Mathf::Clamp01((cam->fieldOfView - originalFov) / FOVIncrease) * TimeToIncrease;
  while (t < TimeToIncrease) {
    // The camera may have gone during the wait, so it is fetched again on each pass.
    if (!(cam = camera.get())) co_return;
    cam->fieldOfView = originalFov + FOVIncrease * (t / TimeToIncrease);
    t += Time::deltaTime();
    co_await Wait::NextFrame();
  }
  // The loop ends without drawing its last value, so the exact target is set here.
  if ((cam = camera.get())) cam->fieldOfView = originalFov + FOVIncrease;
}

Routine FovKick::FOVKickDown() {
  Camera* cam = camera.get();
  if (!cam || TimeToDecrease <= 0.0f) co_return;
  // Mirror of the upward start: a fully widened view begins at 0, and one already back at the base
  // skips the loop.
  float t = (1.0f - Mathf::Clamp01((cam->fieldOfView - originalFov) / FOVIncrease)) * TimeToDecrease;
  while (t < TimeToDecrease) {
    if (!(cam = camera.get())) co_return;
    cam->fieldOfView = originalFov + FOVIncrease * (1.0f - t / TimeToDecrease);
    t += Time::deltaTime();
    co_await Wait::NextFrame();
  }
  if ((cam = camera.get())) cam->fieldOfView = originalFov;
}

// ---- head bob and landing dip

void CurveControlledBob::Setup(Camera* cam, float bobBaseInterval) {
  // The interval is a divisor in DoHeadBob, so zero or less becomes 1.
  bobBaseInterval_ = bobBaseInterval > 0.0f ? bobBaseInterval : 1.0f;
  if (cam) originalCameraPosition_ = cam->transform()->localPosition();
}

float CurveControlledBob::Curve(float t) const {
  if (Bobcurve.length() > 0) return Bobcurve.Evaluate(t);
  // This sine repeats every 2 units, matching the wrap in DoHeadBob.
  return std::sin(t * Mathf::PI);
}

Vector3 CurveControlledBob::DoHeadBob(float speed, float dt) {
  const float x = originalCameraPosition_.x + Curve(cyclePositionX_) * HorizontalBobRange;
  const float y = originalCameraPosition_.y + Curve(cyclePositionY_) * VerticalBobRange;
  // At speed 5, a 0.02 s step and an interval of 2.5, x advances by 0.04 and y, with the default
  // ratio of 2, by 0.08.
  cyclePositionX_ += speed * dt / bobBaseInterval_;
  cyclePositionY_ += speed * dt / bobBaseInterval_ * VerticaltoHorizontalRatio;
  // Subtracting the period instead of setting zero keeps the overshoot, so the bob stays smooth.
  if (cyclePositionX_ > 2.0f) cyclePositionX_ -= 2.0f;
  if (cyclePositionY_ > 2.0f) cyclePositionY_ -= 2.0f;
  return Vector3(x, y, originalCameraPosition_.z);
}

// Runs on fixed steps, as UpdateCameraPosition does, which subtracts the offset. The defaults take
// 0.15 s down and 0.15 s back.
Routine LerpControlledBob::DoBobCycle() {
  float t = 0.0f;
  while (t < BobDuration) {
    offset_ = Mathf::Lerp(0.0f, BobAmount, t / BobDuration);
    t += Time::deltaTime();
    co_await Wait::FixedUpdate();
  }
  t = 0.0f;
  while (t < BobDuration) {
    offset_ = Mathf::Lerp(BobAmount, 0.0f, t / BobDuration);
    t += Time::deltaTime();
    co_await Wait::FixedUpdate();
  }
  offset_ = 0.0f;
}

// ---- the mover

// The capsule is found at creation too, so input can switch it off before the first update.
void FirstPersonController::Awake() { m_CharacterController = GetComponent<CharacterController>(); }

void FirstPersonController::Start() {
  m_CharacterController = GetComponent<CharacterController>();
  Transform* parent = cameraParent.get();
  if (parent) m_OriginalCameraPosition = parent->localPosition();
  m_FovKick.Setup(m_Camera.get());
  m_HeadBob.Setup(m_Camera.get(), m_StepInterval);
  m_StepCycle = m_NextStep = 0.0f;
  m_Jumping = false;
  m_AudioSource = GetComponent<AudioSource>();
  m_MouseLook.Init(transform(), parent);
  // Slope limits are kept as cosines to compare directly with a ground normal's y: 40 degrees
  // gives about 0.766 and 60 gives 0.5. A smaller y means a steeper slope.
  slidingDot = std::cos(slidingAngle * Mathf::Deg2Rad);
  allowJumpSlideMaxDot = std::cos(allowJumpSlideMaxAngle * Mathf::Deg2Rad);
}

CharacterController* FirstPersonController::characterController() const { return m_CharacterController.get(); }

Vector3 FirstPersonController::Velocity() const {
  CharacterController* cc = m_CharacterController.get();
  return cc ? cc->velocity() : Vector3::zero();
}

bool FirstPersonController::OnGround() const {
  CharacterController* cc = m_CharacterController.get();
  return cc && cc->isGrounded();
}

void FirstPersonController::SetInput(float horizontal, float vertical, bool jump, float aimHorizontal,
                                     float aimVertical, float scale) {
  horizontalInput = horizontal;
  verticalInput = vertical;
  jumpInput = jump;
  speedScale = scale;
  m_MouseLook.aimHorizontalInput = aimHorizontal;
  m_MouseLook.aimVerticalInput = aimVertical;
}

void FirstPersonController::ResetSliding() {
  sliding = false;
  slidingVelocity = Vector3::zero();
}

uint32_t FirstPersonController::Move(const Vector3& motion) {
  CharacterController* cc = m_CharacterController.get();
  // A capsule that is off does not move, and the flags of the last real move stay stored.
  if (!cc || !cc->enabled()) return CollisionFlagsNone;
  m_CollisionFlags = cc->Move(motion);
  return m_CollisionFlags;
}

void FirstPersonController::EnableCharacterController() {
  if (CharacterController* cc = m_CharacterController.get()) cc->SetEnabled(true);
}

void FirstPersonController::DisableCharacterController() {
  if (CharacterController* cc = m_CharacterController.get()) cc->SetEnabled(false);
}

void FirstPersonController::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  AudioSource* source = m_AudioSource.get();
  if (!source || !clip) return;
  // Jump and landing share one source, so the newer clip takes it over.
  source->clip = clip;
  source->Play();
}

void FirstPersonController::Update() {
  const bool grounded = OnGround();
  const float now = Time::time();
  // Remembers when the fall was last fast, because the speed may already be gone by the time the
  // capsule reports ground.
  if (!grounded && Velocity().y < -3.5f) lastFallFastTime = now;
  m_MouseLook.LookRotation(transform(), cameraParent.get());
  // During a slide a jump is accepted only if the slope is gentler than allowJumpSlideMaxAngle.
  // The request is latched here and used up in FixedUpdate, so a press between fixed steps is not
  // lost.
  if (canJump && jumpInput && inputEnabled && (!sliding || lastSlideDot > allowJumpSlideMaxDot)) {
    m_Jump = true;
    jumpTimestamp = now;
  }
  // True only on the first update after touching ground; m_PreviouslyGrounded must therefore be
  // updated last.
  if (!m_PreviouslyGrounded && grounded) {
    StartRoutine(m_JumpBob.DoBobCycle());
    if (now - lastFallFastTime < 0.1f) {
      PlaySound(m_LandSound);
      m_NextStep = m_StepCycle + 0.5f;
      // Moves the time out of the 0.1 s window, so one fall cannot sound twice.
      lastFallFastTime = now - 1.0f;
    }
    playFootStepAudio = true;
    m_MoveDir.y = 0.0f;
    m_Jumping = false;
    if (onLand) onLand();
  }
  // Walking off an edge drops the downward push that held the body to the ground, so the fall
  // starts from zero. A jump is left out because its upward speed must survive.
  if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
  m_PreviouslyGrounded = grounded;
}

void FirstPersonController::FixedUpdate() {
  if (!movementEnabled) return;
  CharacterController* cc = m_CharacterController.get();
  const float dt = Time::deltaTime();
  // 1. Input and speed.
  const bool wasWalking = m_IsWalking;
  m_IsWalking = !sprinting;
  // Water takes precedence over sprinting.
  float speed = inWater ? m_SwamSpeed : (sprinting ? m_RunSpeed : m_WalkSpeed);
  m_Input = inputEnabled ? Vector2(horizontalInput, verticalInput) : Vector2::zero();
  // Stops diagonals from being faster: (1, 1) is cut to length 1, while shorter input keeps its
  // partial speed.
  if (m_Input.sqrMagnitude() > 1.0f) m_Input = m_Input.normalized();
  if (m_IsWalking != wasWalking && m_UseFovKick && Velocity().sqrMagnitude() > 0.0f) {
    // Ends the running kick before the opposite one starts, or both would write the field of view.
    StopAllRoutines();
    StartRoutine(m_IsWalking ? m_FovKick.FOVKickDown() : m_FovKick.FOVKickUp());
  }
  speed *= speedScale;
  // 2. Direction from the look.
  Transform* look = cameraParent ? cameraParent.get() : transform();
  Vector3 forward = look->forward();
  // Flattened and brought back to length 1, so looking up or down does not slow the walk.
  forward.y = 0.0f;
  forward = forward.normalized();
  const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized();
  Vector3 desired = forward * m_Input.y + right * m_Input.x;
  // 3. Ground probe.
  const float radius = cc ? cc->radius() : 0.5f;
  RaycastHit hit;
  // The sphere's bottom sweeps from 0.4 above the object's position to 0.2 below it. Starting
  // above keeps the ground from already overlapping the sphere, which a sphere cast would not
  // report.
  const bool probeHit = Physics::SphereCast(transform()->position() + Vector3::up() * (radius + 0.4f), radius,
                                            Vector3::down(), hit, 0.6f, HIT_LAYER_MASK,
                                            QueryTriggerInteraction::Ignore);
  const Vector3 normal = probeHit ? hit.normal : Vector3::up();
  // 4. Sliding.
  const bool ccGrounded = cc && cc->isGrounded();
  const bool grounded = ccGrounded && !inWater;
  bool slidingThisStep = false;
  // With the default limits a 50 degree slope has a normal y of about 0.64: below 0.766, so the
  // body slides, yet above 0.5, so it may still jump.
  if (grounded && probeHit && normal.y < slidingDot) {
    sliding = true;
    slidingThisStep = true;
    lastSlideDot = normal.y;
  } else if (ccGrounded || inWater) {
    // In plain air neither branch runs, so a slide stays on, with its velocity fading below, until
    // the body lands or enters water.
    ResetSliding();
  }
  // 5. Along the ground.
  desired = Vector3::ProjectOnPlane(desired, normal);
  // Tiny input is dropped; a sprint always uses full length, even with the stick half pushed or on
  // a slope.
  if (desired.magnitude() < 0.1f) desired = Vector3::zero();
  else if (sprinting) desired = desired.normalized();
  // 6. Slide control.
  if (sliding) {
    const float s = slidingVelocity.magnitude() * slidingControlLossFactor;
    // Faster slides leave less steering: at slide speed 4 and factor 1 a quarter remains, while at
    // speed 1 or less control is full.
    desired = desired * (s > 0.0f ? Mathf::Clamp01(1.0f / s) : 1.0f);
  }
  // Only x and z are replaced; y must survive for gravity to build up over steps.
  m_MoveDir.x = desired.x * speed;
  m_MoveDir.z = desired.z * speed;
  // 7. The slide itself.
  if (slidingThisStep) {
    // The horizontal part of the normal points downhill and grows with the slope, so steeper
    // ground accelerates the slide more.
    slidingVelocity += Vector3(normal.x, 0.0f, normal.z) * (slideAccelerationRate * dt);
    m_MoveDir += slidingVelocity * dt;
  } else if (sliding) {
    slidingVelocity = Vector3::MoveTowards(slidingVelocity, Vector3::zero(), 10.0f * dt);
  }
  // 8. Vertical.
  if (inWater) {
    // Floats the object's position towards 1 unit under the surface: with water at 10 and the body
    // at 8.5 it rises at 0.5. The speed is held within 1 either way.
    m_MoveDir.y = Mathf::Clamp(waterHeight - 1.0f - transform()->position().y, -1.0f, 1.0f);
  } else if (ccGrounded) {
    // A steady downward push keeps the capsule in contact when walking down slopes.
    m_MoveDir.y = -m_StickToGroundForce;
    if (m_Jump) {
      m_Jump = false;
      // A press up to 0.15 s before touching ground still jumps; an older request has been cleared
      // above without effect. A fixed step longer than that widens the window.
      if (Time::time() - jumpTimestamp < Mathf::Max(dt, 0.15f)) {
        m_MoveDir.y = m_JumpSpeed;
        PlaySound(m_JumpSound);
        playFootStepAudio = true;
        m_Jumping = true;
        if (onJump) onJump();
      }
    }
  } else {
    m_MoveDir += Physics::gravity() * (m_GravityMultiplier * dt);
  }
  // 9. Move.
  if (cc && cc->enabled()) m_CollisionFlags = cc->Move(m_MoveDir * dt);
  // 10. Steps and bob.
  const float stepSpeed = Mathf::Min(Vector2(m_MoveDir.x, m_MoveDir.z).magnitude(), MOVE_SPEED_CYCLE_GAIN_CAP);
  ProgressStepCycle(stepSpeed, dt);
  UpdateCameraPosition(stepSpeed, dt);
}

void FirstPersonController::ProgressStepCycle(float speed, float dt) {
  const float velocity = Velocity().magnitude();
  float advance = 0.0f;
  // Both real speed and intended speed drive the cycle, and only while there is input. Walking at
  // 3.7 for 0.02 s adds 0.148, so the default interval of 2.5 brings a step about every 17 fixed
  // steps.
  if (velocity > 0.0f && m_Input != Vector2::zero())
    advance = (velocity + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten)) * dt;
  m_StepCycle += advance;
  const float frame = Time::deltaTime() * m_StepInterval;
  // Steps per second: 0.148 over 0.02 x 2.5 is about 3. A zero frame time or interval gives 0.
  m_StepSpeed = frame > 0.0f ? advance / frame : 0.0f;
  if (m_StepCycle <= m_NextStep) return;
  m_NextStep = m_StepCycle + m_StepInterval;
  CharacterController* cc = m_CharacterController.get();
  // The threshold has already moved on, so a step that falls due in the air is skipped rather than
  // saved for landing.
  if (cc && cc->enabled() && cc->isGrounded()) playFootStepAudio = true;
}

void FirstPersonController::UpdateCameraPosition(float speed, float dt) {
  Transform* parent = cameraParent.get();
  if (!m_UseHeadBob || !parent) return;
  const float velocity = Velocity().magnitude();
  if (velocity > 0.0f && OnGround()) {
    Vector3 p = m_HeadBob.DoHeadBob(velocity + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten), dt);
    p.y -= m_JumpBob.Offset();
    parent->SetLocalPosition(p);
  } else {
    Vector3 p = parent->localPosition();
    // Without ground or motion only the height returns to rest, less the landing dip; x and z stay
    // where the bob left them.
    p.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    parent->SetLocalPosition(p);
  }
}

void FirstPersonController::OnControllerColliderHit(const ControllerColliderHit& hit) {
  // Each contact decides afresh, so the flag reflects the latest hit reported.
  onTerrain = false;
  if ((m_CollisionFlags & CollisionFlagsBelow) != 0 && dynamic_cast<TerrainCollider*>(hit.collider)) {
    onTerrain = true;
    return;
  }
  Rigidbody* body = hit.rigidbody;
  if (!body || body->isKinematic()) return;
  // Loose bodies get a push of a tenth of the player's velocity at the contact point, which can
  // also make them spin.
  body->AddForceAtPosition(Velocity() * 0.1f, hit.point, ForceMode::Impulse);
}

}  // namespace fp
