#pragma once
// A weapon that belongs to a vehicle or turret seat instead of a soldier's loadout. Whoever sits
// in the seat is its user; the seat's active weapon is the one drawn. It always fires along its
// muzzle, pushes the vehicle body back on each shot, refuses to fire while the vehicle burns,
// zooms its aim camera while the user aims and routes its sound by the player's seat. Drawing and
// putting away leave the weapon object active and visible: it is part of the vehicle.
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"

namespace fp {

class Vehicle;

class MountedWeapon : public Weapon {
 public:
  // The smallest field of view the weapon's cameras may have.
  static constexpr float MIN_CAMERA_FOV = 5.0f;
  // Scale of the random idle look offset the AI takes for a turret with a limited arc.
  static constexpr float RANDOM_LOOK_SPREAD = 0.7f;

  template <class V>
  void Reflect(V& v) {
    Weapon::Reflect(v);
    v("overrideCamera", overrideCamera);
    v("aimCamera", aimCamera);
    v("vehicleRigidbodyRecoilForce", vehicleRigidbodyRecoilForce);
    v("aimChangeSpeed", aimChangeSpeed);
  }

  void Awake() override;
  void Update() override;

  void Fire(const Vector3& direction, bool useMuzzleDirection) override;
  bool CanFire() override;
  void OnWeaponFire(const Vector3& muzzlePosition, const Vector3& fireDirection) override;
  bool AllowsEyeMuzzle() const override { return false; }
  void Hide() override { isHidden = true; }
  void Show() override { isHidden = false; }
  void Unholster() override;
  void Holster() override;
  bool IsMountedWeapon() const override { return true; }
  // A turret whose yaw is limited: the AI then idles looking about its arc.
  virtual bool IsClampedTurret() const { return false; }
  virtual Vector3 GetClampedTurretRandomLookDirection() const;

  // Audio routing while the player rides in the vehicle: the player's own seat hears the weapon
  // in first person, the other seats through the player-vehicle mix; leaving resets it.
  void AssignFpVehicleAudioMix();
  void AssignPlayerVehicleAudioMix();
  void ResetAudioMix();

  // The vehicle of the seat that lists this weapon, or none.
  Vehicle* SeatVehicle() const;

  Ref<Camera> overrideCamera;
  Ref<Camera> aimCamera;
  float vehicleRigidbodyRecoilForce = 0.0f;
  float aimChangeSpeed = 10.0f;
  float aim = 0.0f;
  float baseAimFov = 60.0f;
  int defaultAudioPriority = 128;
  Ref<Seat> seat;

 protected:
  // The pause menu is open or there is no user: aim inputs are zero.
  bool AimInputBlocked() const;
  // The player's mouse-sensitivity gain for seat weapons (× the fine-aim factor while fine aim
  // is in use).
  float PlayerAimGain() const;
};

}  // namespace fp
