/*
 * Runs a seat-bound weapon on top of the general Weapon logic. Seat::Awake gives the weapon its
 * seat, through which it reaches the vehicle for the burning check and the recoil push. The seat
 * also hands it a user when someone sits down, and aiming, camera changes and drawing depend on
 * that user. Unholster registers the weapon as the seat's active one and Holster undoes that.
 */
#include "vehicles/mounted_weapon.h"

#include "actors/actor.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

void MountedWeapon::Awake() {
  Weapon::Awake();
  // A seat weapon always reloads by itself when its magazine runs dry.
  configuration.forceAutoReload = true;
  // Clamp before recording baseAimFov below, so the zoom starts from the corrected value: a camera
  // set to 2 degrees is recorded as 5.
  for (Camera* c : {overrideCamera.get(), aimCamera.get()})
    if (c) c->fieldOfView = Mathf::Max(c->fieldOfView, MIN_CAMERA_FOV);
  if (Camera* c = aimCamera.get()) baseAimFov = c->fieldOfView;
  if (AudioSource* a = audioSource.get()) defaultAudioPriority = a->priority;
}

void MountedWeapon::Update() {
  Weapon::Update();
  Camera* c = aimCamera.get();
  Actor* u = user();
  if (!c || !unholstered || !u) return;
  // The zoom moves at a fixed rate: with aimChangeSpeed 10, going from 0 to 1 takes a tenth of a
  // second.
  aim = Mathf::MoveTowards(aim, u->IsAiming() ? 1.0f : 0.0f, aimChangeSpeed * Time::deltaTime());
  c->fieldOfView = Mathf::Lerp(baseAimFov, GetAimFov(), aim);
}

void MountedWeapon::Fire(const Vector3& direction, bool) { Weapon::Fire(direction, true); }

Vehicle* MountedWeapon::SeatVehicle() const {
  Seat* s = seat.get();
  return s ? s->vehicle.get() : nullptr;
}

bool MountedWeapon::CanFire() {
  if (Vehicle* v = SeatVehicle(); v && v->burning) return false;
  return Weapon::CanFire();
}

void MountedWeapon::OnWeaponFire(const Vector3& muzzlePosition, const Vector3& fireDirection) {
  Weapon::OnWeaponFire(muzzlePosition, fireDirection);
  // The push is a nicety: a seat without a vehicle body leaves the shot as it is.
  Vehicle* v = SeatVehicle();
  Rigidbody* body = v ? v->rigidbody.get() : nullptr;
  // A velocity change is independent of mass, so the same setting kicks light and heavy vehicles
  // alike. Pushing at the muzzle rather than the centre of mass also turns the body.
  if (body && vehicleRigidbodyRecoilForce != 0.0f)
    body->AddForceAtPosition(-fireDirection * vehicleRigidbodyRecoilForce, muzzlePosition, ForceMode::VelocityChange);
}

void MountedWeapon::Unholster() {
  Weapon::Unholster();
  if (!HasLoadedAmmo() && configuration.forceAutoReload) Reload(true);
  // Update leaves the zoom alone while the weapon is holstered, so a zoom left from the last use
  // is cleared here.
  aim = 0.0f;
  if (Camera* c = aimCamera.get()) c->fieldOfView = baseAimFov;
  if (overrideCamera && UserIsPlayer())
    if (FpsActorController* pc = FpsActorController::instance.get()) pc->overrideCamera = overrideCamera;
  if (Seat* s = seat.get()) s->activeWeapon = this;
}

void MountedWeapon::Holster() {
  unholstered = false;
  StopFire();
  if (Seat* s = seat.get()) {
    // Clear the active weapon before switching cameras: SwitchToDefaultCamera prefers the active
    // weapon's override camera and would otherwise pick this one again.
    if (s->activeWeapon.get() == this) s->activeWeapon.reset();
    if (overrideCamera && UserIsPlayer()) s->SwitchToDefaultCamera();
  }
}

// The offset is at most 0.7 long against a forward vector of length 1, so the result is never zero
// and strays at most about 44 degrees from forward. It is not normalised.
Vector3 MountedWeapon::GetClampedTurretRandomLookDirection() const {
  return transform()->forward() + Random::insideUnitSphere() * RANDOM_LOOK_SPREAD;
}

void MountedWeapon::AssignFpVehicleAudioMix() {
  AudioSource* a = audioSource.get();
  if (!a) return;
  if (!configuration.forceWorldAudioOutput) {
    GameManager::SetOutputAudioMixer(a, AudioMixerKind::FirstPerson);
    a->spatialBlend = 0.0f;
  }
  // The priority changes even when world output is forced; only the mixer and the flat,
  // non-positional blend are skipped then.
  a->priority = 0;
}

void MountedWeapon::AssignPlayerVehicleAudioMix() {
  AudioSource* a = audioSource.get();
  if (!a) return;
  if (!configuration.forceWorldAudioOutput) GameManager::SetOutputAudioMixer(a, AudioMixerKind::PlayerVehicle);
  a->priority = 1;
}

void MountedWeapon::ResetAudioMix() {
  AudioSource* a = audioSource.get();
  if (!a) return;
  a->priority = defaultAudioPriority;
  a->spatialBlend = 1.0f;
}

bool MountedWeapon::AimInputBlocked() const { return !user() || GameManager::IsPaused(); }

// With a scaled sensitivity of 0.5 the gain is 2; a fine-aim multiplier of 0.5 brings it down to
// 1.
float MountedWeapon::PlayerAimGain() const {
  float s = Options::GetScaledMouseSensitivity(OptionSlider::Id::MouseSensitivity) * 4.0f;
  if (ShouldUseFineAim()) s *= configuration.aimSensitivityMultiplier;
  return s;
}

}  // namespace fp
