/*
 * Aims in world space and derives the joint angles from that. AimInput yields a yaw and pitch
 * delta, Aim turns targetRotation by it, and SolveJoints sets the bearing and then the pitch.
 * Update finally reads the pitch joint's rotation back into targetRotation, so input pushed
 * against a clamp does not pile up and the barrel answers at once when the aim reverses. The
 * optional spring advances on the physics step but is pushed and read in Aim.
 */
#include "vehicles/mounted_stabilized_turret.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "core/game_manager.h"
#include "core/smath.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/input_aimer_aixs.h"

namespace fp {
namespace {

Camera* PlayerCamera() {
  FpsActorController* pc = FpsActorController::instance.get();
  return pc ? pc->GetActiveCamera() : nullptr;
}

}  // namespace

void MountedStabilizedTurret::Awake() {
  MountedWeapon::Awake();
  // The spring is created only here, so switching useSpring on or off later has no effect; the
  // other methods test aimSpring itself.
  if (useSpring)
    aimSpring.emplace(springForce, springDrag, Vector3(-springMaxOffset.x, -springMaxOffset.y, 0.0f),
                      Vector3(springMaxOffset.x, springMaxOffset.y, 0.0f), SPRING_ITERATIONS);
  if (Transform* b = bearingTransform.get(); b && clampX.enabled) {
    Vector3 e = b->localEulerAngles();
    e.y = clampX.Middle();
    b->SetLocalEulerAngles(e);
  }
  if (Transform* p = pitchTransform.get(); p && clampY.enabled) {
    Vector3 e = p->localEulerAngles();
    e.x = clampY.Middle();
    p->SetLocalEulerAngles(e);
  }
  // Read after the joints were centred, so the stored aim matches the starting pose.
  targetRotation = MuzzleRotation();
}

Quaternion MountedStabilizedTurret::MuzzleRotation() {
  Transform* muzzle = !configuration.muzzles.empty() && configuration.muzzles[0] ? configuration.muzzles[0].get()
                                                                                 : transform();
  // Built from the forward direction alone, so the muzzle's own roll is not carried over.
  return Quaternion::LookRotation(muzzle->forward());
}

void MountedStabilizedTurret::Unholster() {
  MountedWeapon::Unholster();
  targetRotation = MuzzleRotation();
}

void MountedStabilizedTurret::FixedUpdate() {
  if (aimSpring) aimSpring->Update(Time::fixedDeltaTime());
}

Vector2 MountedStabilizedTurret::AimInput() const {
  if (AimInputBlocked()) return Vector2::zero();
  Actor* u = user();
  // Once the game is over, the player's turret also follows its controller's facing direction
  // instead of the aim drag.
  if (u->aiControlled || GameManager::gameOver) {
    ActorController* c = u->controller.get();
    Transform* p = pitchTransform.get();
    if (!c || !p) return Vector2::zero();
    // In the pitch joint's frame, x and y of the wanted direction are the aim error and shrink to
    // zero as the barrel lines up. A sideways error of 0.2 gives 1 degree this frame; from 0.6 on
    // the step stays at 3.
    const Vector3 local = p->InverseTransformDirection(c->FacingDirection());
    return {Mathf::Clamp(local.x * AI_AIM_GAIN, -AI_MAX_AIM_DELTA, AI_MAX_AIM_DELTA),
            Mathf::Clamp(local.y * AI_AIM_GAIN, -AI_MAX_AIM_DELTA, AI_MAX_AIM_DELTA)};
  }
  float s = PlayerAimGain();
  if (Camera* cam = PlayerCamera()) s *= FpsActorController::GetSensitivityMultiplierFromFov(cam->fieldOfView);
  const Vector2 drag = InputAimerAixs::GetAixsDelta();
  return {s * drag.x * sensitivityX, s * drag.y * sensitivityY};
}

void MountedStabilizedTurret::Update() {
  MountedWeapon::Update();
  if (user() && !GameManager::IsPaused()) Aim(AimInput());
  if (Transform* p = pitchTransform.get()) targetRotation = p->rotation();
}

void MountedStabilizedTurret::Aim(Vector2 delta) {
  Transform* reference = pitchTransform.get();
  // The player's deltas turn about the camera's axes, so the aim follows the drag as seen on
  // screen; a bot's turn about the pitch joint's axes, in which its error was measured.
  if (Camera* cam = UserIsPlayer() ? PlayerCamera() : nullptr) reference = cam->transform();
  if (!reference) return;
  if (aimSpring) {
    // The input pushes the spring, and the spring's offset is added to the turn, so the aim keeps
    // moving for a while after the input stops.
    aimSpring->position += Vector3(delta.x, delta.y, 0.0f) * springAmount;
    delta.x += aimSpring->position.x;
    delta.y += aimSpring->position.y;
  }
  // Capped after the spring, so its share counts too: 100 degrees per second allows 2 degrees in a
  // 0.02 s frame.
  if (useMaxTurnSpeed) delta = Vector2::ClampMagnitude(delta, maxTurnSpeed * Time::deltaTime());
  // Multiplied from the left because the reference axes, and so the turn, are in world space.
  targetRotation = Quaternion::Euler(reference->up() * delta.x - reference->right() * delta.y) * targetRotation;
  SolveJoints();
}

Vector2 MountedStabilizedTurret::NotchedPitchLimits(float bearing) const {
  float lo = clampY.min, hi = clampY.max;
  for (const ClampYNotch& n : clampNotch) {
    // The shortest angle between the bearings, so a notch at 350 degrees also reaches across 0.
    // For a width of 20, a slope of 10 and a height of 8, a bearing 25 degrees away is halfway
    // down the slope and moves the limit by 4. Overlapping notches add up.
    const float w = Mathf::Abs(Mathf::DeltaAngle(n.bearingAngle, bearing));
    if (w >= n.notchWidth + n.notchSlopeWidth) continue;
    // Full height inside the notch width (also for a notch without a slope), falling to 0
    // across the slope.
    const float t =
        (w <= n.notchWidth ? 1.0f : Mathf::InverseLerp(n.notchWidth + n.notchSlopeWidth, n.notchWidth, w)) * n.notchHeight;
    if (n.type == ClampYNotch::Type::AffectMax) {
      hi -= t;
    } else {
      lo += t;
    }
  }
  return {lo, hi};
}

void MountedStabilizedTurret::SolveJoints() {
  Transform* b = bearingTransform.get();
  Transform* p = pitchTransform.get();
  if (!b || !p) return;
  const Vector3 d = targetRotation * Vector3::forward();
  // Yaw zero is the parent's forward, or the world's without a parent. It must not be the
  // bearing's own forward, which this method turns.
  const Vector3 parentForward = b->parent() ? b->parent()->forward() : Vector3::forward();
  const float unclampedYaw = SMath::SignedAngleBetween(parentForward, d, b->up());
  Vector3 e = b->localEulerAngles();
  e.y = clampX.enabled ? clampX.ClampAngle(unclampedYaw) : unclampedYaw;
  b->SetLocalEulerAngles(e);
  // The bearing has to be set before this line, because the pitch is measured from its new forward
  // direction.
  float pitch = SMath::SignedAngleBetween(b->forward(), d, p->right());
  if (clampY.enabled) {
    const Vector2 limits = NotchedPitchLimits(unclampedYaw);
    pitch = Mathf::Clamp(TurretClamp::Wrap(pitch), limits.x, limits.y);
  }
  Vector3 pe = p->localEulerAngles();
  pe.x = pitch;
  p->SetLocalEulerAngles(pe);
}

bool MountedStabilizedTurret::CanAimAt(const Vector3& point) const {
  if (!clampX.enabled && !clampY.enabled) return true;
  Transform* b = bearingTransform.get();
  Transform* parent = b ? b->parent() : nullptr;
  if (!parent) return true;
  // Measured in the parent's frame, which the bearing does not turn, so the answer does not depend
  // on where the turret points now.
  const Vector3 local = parent->InverseTransformPoint(point);
  const Vector3 angles = Quaternion::LookRotation(local).eulerAngles();
  if (clampX.enabled && !clampX.IsInRange(angles.y)) return false;
  if (!clampY.enabled) return true;
  const Vector2 limits = NotchedPitchLimits(TurretClamp::Wrap(angles.y));
  const float pitch = TurretClamp::Wrap(angles.x);
  return limits.x <= pitch && pitch <= limits.y;
}

Vector3 MountedStabilizedTurret::GetClampedTurretRandomLookDirection() const {
  Transform* b = bearingTransform.get();
  Transform* parent = b ? b->parent() : nullptr;
  // The offset is at most half as long as the unit forward vector, so the direction strays by no
  // more than 30 degrees; it is not normalised.
  return (parent ? parent->forward() : transform()->forward()) + Random::insideUnitSphere() * RANDOM_LOOK_SPREAD;
}

}  // namespace fp
