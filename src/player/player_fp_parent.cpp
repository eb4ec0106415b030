/*
 * Poses the first-person camera and weapon from input, movement and recoil. FixedUpdate computes
 * bob, steps both springs, writes the sum to the shoulder and blends the field of view; LateUpdate
 * sets lean, camera kick and weapon tilt on other transforms. Recoil, snap, kick and shake calls
 * only store velocities and angles or start timers, which those two updates turn into motion.
 * Awake and Start record the rest positions first, because later poses are built as rest plus
 * offset.
 */
#include "player/player_fp_parent.h"

#include <cmath>

#include "actors/actor.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "player/first_person_controller.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"

namespace fp {

PlayerFpParent::PlayerFpParent()
    : positionSpring(150.0f, 10.0f, Vector3(-0.2f, -0.2f, -0.2f), Vector3(0.2f, 0.2f, 0.2f), 8),
      rotationSpring(70.0f, 6.0f, Vector3(-15.0f, -15.0f, -15.0f), Vector3(15.0f, 15.0f, 15.0f), 8) {}

// At 90 degrees and an aspect of 16 / 9, tan(45) / 1.778 is 0.5625, whose arctangent doubled is
// about 58.7 degrees. An aspect of zero or less returns the angle unchanged, avoiding the
// division.
float PlayerFpParent::VerticalFov(float horizontal, float aspect) {
  if (aspect <= 0.0f) return horizontal;
  return 2.0f * std::atan(std::tan(horizontal * 0.5f * Mathf::Deg2Rad) / aspect) * Mathf::Rad2Deg;
}

void PlayerFpParent::Awake() {
  SingletonComponent::Awake();
  if (Camera* cam = fpCamera.get()) cam->fieldOfView = 60.0f;
  if (Transform* w = weaponParent.get()) weaponRestPosition = w->localPosition();
  mover = GetComponentInParent<FirstPersonController>();
  if (FpsActorController* pc = GetComponentInParent<FpsActorController>()) actor = pc->actor;
  AudioListener::SetVolume(0.3f);
}

void PlayerFpParent::Start() {
  if (Transform* s = shoulderParent.get()) shoulderRestPosition = s->localPosition();
  if (Transform* p = movementProbe.get()) {
    lastProbePosition = p->position();
    lastProbeEuler = p->eulerAngles();
  }
  SetupHorizontalFov(Options::GetSlider(OptionSlider::Id::Fov));
  aimBlend = 0.0f;
  baseFov = horizontalFov;
  aimFov = DEFAULT_AIM_FOV;
}

void PlayerFpParent::OnDestroy() {
  SingletonComponent::OnDestroy();
}

float PlayerFpParent::RootPitch() const {
  // An Euler angle of 350 becomes -10, so a pitch crossing level does not jump by a full turn.
  Transform* root = fpCameraRoot.get();
  return root ? Mathf::DeltaAngle(0.0f, root->localEulerAngles().x) : 0.0f;
}

void PlayerFpParent::FixedUpdate() {
  const float dt = Time::deltaTime();
  FirstPersonController* m = mover.get();
  Actor* a = actor.get();
  Weapon* weapon = a ? a->activeWeapon.get() : nullptr;
  // 1-2. Bob targets.
  const Vector3 move = moveFilter.Tick(Vector3(KeelInput::GetAxis(KeelInput::KeyBinds::Horizontal), 0.0f,
                                               KeelInput::GetAxis(KeelInput::KeyBinds::Vertical)));
  float crawlTarget = proneCrawlAction.Done() ? Mathf::Clamp01(move.magnitude()) : 0.0f;
  float walkTarget = 0.0f;
  if (!(a && a->seat)) {
    const float speed = a ? a->Velocity().sqrMagnitude() : 0.0f;
    // The speed is squared, so the full bob comes at about 7.7 units per second; at 3 the factor
    // is 9 / 60 = 0.15, giving 0.006 when not aiming.
    walkTarget = Mathf::Clamp01(speed / 60.0f) * (aiming ? 0.003f : 0.04f);
  }
  if (weapon) {
    crawlTarget *= weapon->proneBobMultiplier;
    walkTarget *= m && m->sprinting ? weapon->sprintBobMultiplier : weapon->walkBobMultiplier;
  }
  // 3. Bob offsets.
  crawlBob = Mathf::MoveTowards(crawlBob, crawlTarget, 2.5f * dt);
  const float cycle = m ? m->StepCycle() : 0.0f;
  const float angle = 2.0f * Mathf::PI * cycle;
  const float s = std::sin(angle);
  Vector3 positionOffset, eulerOffset;
  // Any crawl bob left replaces the walk bob, which fades meanwhile, so the two offsets are never
  // added together.
  if (crawlBob > 0.0f) {
    walkBob = Mathf::MoveTowards(walkBob, 0.0f, 0.06f * dt);
    const float b = Mathf::SmoothStep(0.0f, 1.0f, crawlBob);
    const float p = RootPitch();
    positionOffset = Vector3(b * (std::cos(angle) - 1.5f * s * s * move.x) * 0.05f, b * (0.002f * p - 0.13f),
                             b * 1.5f * s * s * move.z * 0.05f);
    eulerOffset = Vector3(-0.7f * b * p, 20.0f * b * (std::cos(angle) - 1.0f), 0.0f);
  } else {
    if (!m || m->OnGround()) {
      walkBob = Mathf::MoveTowards(walkBob, walkTarget, 0.06f * dt);
    } else {
      walkBob = Mathf::MoveTowards(walkBob, 0.0f, 0.24f * dt);
      if (m->Velocity().y < -2.0f && !aiming) rotationSpring.AddVelocity(Vector3(-3.0f, std::sin(6.0f * Time::time()), 0.0f));
    }
    // The sideways swing has half the frequency of the vertical one, so the weapon rises and dips
    // once for each crossing from side to side.
    positionOffset = Vector3(std::cos(Mathf::PI * cycle) * walkBob, 0.7f * s * walkBob, 0.0f);
  }
  // 4. Springs.
  positionSpring.Update(dt);
  rotationSpring.Update(dt);
  // 5. Probe motion.
  float h = 0.0f, dp = 0.0f, dy = 0.0f;
  if (Transform* probe = movementProbe.get()) {
    const Vector3 position = probe->position();
    const Vector3 euler = probe->eulerAngles();
    const Vector3 delta = position - lastProbePosition;
    h = fpCameraParent ? fpCameraParent->InverseTransformDirection(delta).y : delta.y;
    // DeltaAngle keeps a turn from 359 to 1 at 2 degrees; plain subtraction would give -358 and
    // jolt the springs.
    dp = Mathf::DeltaAngle(lastProbeEuler.x, euler.x);
    dy = Mathf::DeltaAngle(lastProbeEuler.y, euler.y);
    lastProbePosition = position;
    lastProbeEuler = euler;
  }
  // 6. Weapon snap.
  float l = 0.0f;
  if (!snapAction.TrueDone()) {
    const float r = snapAction.Ratio();
    // The sine starts at zero and the factor 1 - r fades it out, so the snap has no jump at either
    // end. With magnitude 0.5 and frequency 5, halfway through gives 0.5 * sin(1.5) * 0.5, about
    // 0.25: the shoulder drops 0.075 and pitches by -15 degrees.
    l = (1.0f - r) * std::sin(snapFrequency * r * (1.1f - r)) * snapMagnitude;
  }
  // 7. The shoulder.
  if (Transform* shoulder = shoulderParent.get()) {
    shoulder->SetLocalPosition(shoulderRestPosition + positionSpring.position + positionOffset + Vector3(0.0f, -0.3f * l, 0.0f));
    shoulder->SetLocalEulerAngles(rotationSpring.position + eulerOffset + Vector3(-60.0f * l, 0.0f, 0.0f));
  }
  // 8. The probe nudges the springs.
  rotationSpring.position += Vector3(5.0f * h - 0.1f * dp, -0.1f * dy, 0.0f);
  positionSpring.position += Vector3(-0.0001f * dy, 0.0001f * dp, 0.0f);
  // 9. Aim blend.
  aimBlend = Mathf::MoveTowards(aimBlend, aiming ? 1.0f : 0.0f, aimBlendSpeed * dt);
  if (Camera* cam = fpCamera.get()) cam->fieldOfView = Mathf::Lerp(baseFov, aimFov, aimBlend);
}

void PlayerFpParent::LateUpdate() {
  const float dt = Time::deltaTime();
  if (Transform* leanT = fpCameraParent.get()) {
    // 1. Lean, shortened by a wall beside the head.
    Vector3 offset(0.4f * lean, 0.0f, 0.0f);
    if (Transform* parent = leanT->parent()) {
      const Vector3 direction = parent->TransformDirection(offset);
      const float length = direction.magnitude();
      RaycastHit hit;
      // The length test also keeps a zero lean from reaching the division. A hit at distance 0.15
      // shortens a full lean of 0.4 to 0.15.
      if (length > 0.0f && Physics::SphereCast(parent->position(), 0.3f, direction / length, hit, length, 1,
                                               QueryTriggerInteraction::Ignore))
        offset = offset.normalized() * hit.distance;
    }
    leanT->SetLocalPosition(offset);
    // 2. Lean roll and the camera kick.
    Vector3 euler(0.0f, 0.0f, -3.0f * lean);
    if (!kickAction.TrueDone()) euler += GetKickLocalEuler();
    leanT->SetLocalEulerAngles(euler);
  }
  if (Transform* w = weaponParent.get()) {
    // 3. The weapon leans with the view.
    Vector3 target = weaponRestPosition;
    // Leaning right moves the weapon 0.1 across and 0.1 down at full lean; leaning left moves it
    // 0.23 across and, as lean is negative, 0.069 down.
    if (!aiming) target += lean > 0.0f ? Vector3(0.1f * lean, -0.1f * lean, 0.0f) : Vector3(0.23f * lean, 0.069f * lean, 0.0f);
    w->SetLocalPosition(Vector3::MoveTowards(w->localPosition(), target, 2.0f * dt));
    // 4. And follows the pitch a little when not aiming.
    weaponPitchFollow = Mathf::MoveTowards(weaponPitchFollow, aiming ? 0.0f : 0.1f, dt);
    w->SetLocalEulerAngles(Vector3(RootPitch() * weaponPitchFollow, 0.0f, -12.0f * lean));
  }
}

void PlayerFpParent::ApplyRecoil(const Vector3& v, bool withKick) {
  positionSpring.AddVelocity(v);
  // Displacement left by earlier shots strengthens the turn: at rest the factor is 0.1 * 100 = 10,
  // and at 0.2 off centre it is 110.
  const float a = positionSpring.position.magnitude() / 0.2f + 0.1f;
  const Vector3 turn(v.z, v.x, -v.x);
  rotationSpring.AddVelocity(turn * (a * 100.0f));
  // Recoil leaves the kick alone during a screenshake, whose own kick it would otherwise
  // overwrite.
  if (!screenshakeRunning && withKick) {
    kickEuler = turn * 0.7f;
    kickAction.Start();
  }
}

void PlayerFpParent::KickCamera(const Vector3& euler) {
  kickEuler = euler * 0.7f;
  kickAction.Start();
}

void PlayerFpParent::ApplyWeaponSnap(float magnitude, float duration, float frequency) {
  snapAction.StartLifetime(duration);
  snapMagnitude = magnitude;
  snapFrequency = frequency;
}

void PlayerFpParent::ApplyScreenshake(float magnitude, int iterations) {
  // Two running shakes would overwrite each other's kicks, and the first to end would clear the
  // flag while the other still ran.
  if (screenshakeRunning) StopRoutine(screenshakeRoutine);
  screenshakeRoutine = StartRoutine(Screenshake(magnitude, iterations));
}

Routine PlayerFpParent::Screenshake(float magnitude, int iterations) {
  magnitude = Mathf::Clamp(magnitude, 0.0f, 50.0f);
  iterations = Mathf::Clamp(iterations, 1, 15);
  screenshakeRunning = true;
  for (int i = 0; i < iterations; ++i) {
    // The strength falls in even steps: magnitude 10 over 4 iterations gives 10, 7.5, 5 and 2.5.
    const float k = static_cast<float>(iterations - i) / static_cast<float>(iterations) * magnitude;
    positionSpring.AddVelocity(Random::insideUnitSphere() * (k * 0.1f));
    KickCamera(Random::insideUnitSphere() * k);
    co_await Wait::Seconds(0.17f);
  }
  screenshakeRunning = false;
}

void PlayerFpParent::ResetRecoil() {
  positionSpring.position = positionSpring.velocity = Vector3::zero();
  rotationSpring.position = rotationSpring.velocity = Vector3::zero();
  // A stopped routine never reaches the line that clears the flag; left set, it would keep
  // ApplyRecoil from kicking the camera.
  screenshakeRunning = false;
  StopAllRoutines();
}

void PlayerFpParent::ResetCameraOffset() {
  if (Camera* cam = fpCamera.get()) {
    cam->transform()->SetLocalPosition(Vector3::zero());
    cam->transform()->SetLocalRotation(Quaternion::identity());
  }
}

void PlayerFpParent::SetupHorizontalFov(float horizontal) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  horizontalFov = baseFov = VerticalFov(horizontal, h > 0.0f ? w / h : 1.0f);
  if (Camera* cam = fpCamera.get()) cam->fieldOfView = horizontalFov;
}

void PlayerFpParent::SetAimFov(float fov, bool force) {
  // Repeated calls with the same angle must not restart the blend, or the zoom would keep falling
  // back to its start.
  if (!force && fov == aimFov) return;
  aimFov = fov;
  aimBlend = 0.0f;
  baseFov = horizontalFov;
}

void PlayerFpParent::SetFov(float base, float aim) {
  // horizontalFov is left alone, so a later SetAimFov that takes effect goes back to it as the
  // base.
  baseFov = base;
  aimFov = aim;
  aimBlend = 0.0f;
}

// The half sine starts at zero, peaks at half the time and returns to zero, so the kick eases in
// and out.
Vector3 PlayerFpParent::GetKickLocalEuler() const { return kickEuler * std::sin(kickAction.Ratio() * Mathf::PI); }

Vector3 PlayerFpParent::GetSpringLocalEuler(bool withKick) const {
  Vector3 e = rotationSpring.position;
  if (withKick && !kickAction.TrueDone()) e += GetKickLocalEuler();
  return e;
}

}  // namespace fp
