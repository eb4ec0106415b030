#pragma once
// Lock-on of a weapon. A few times a second the tracker scans a cone in front of the weapon: it
// picks the enemy vehicle to lock onto (nearest first, a preferred kind 500 m nearer than it is)
// and times the lock, and, for point targeting, finds the point the shooter looks at. The weapon
// asks it whether it may fire and hands its lock (or the tracker itself) to the seeking missile
// it launches.
//
// Lock: no target -> target held (lockTimer running) -> locked (lockTimer truly done) -> lost when
// the lock test fails (countermeasures, cone, line of sight) or locking becomes impossible, which
// restarts the timer. A target that keeps passing keeps its running timer.
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

namespace fp {

class Actor;
class Vehicle;
class Weapon;

class TargetTracker : public MonoBehaviour {
 public:
  enum class LockType { Vehicle = 0, Point = 1, VehicleOrPoint = 2 };

  // Layers 0 and 23 block the line of sight to a vehicle; layers 0, 12 and 23 stop the point ray.
  static constexpr int LINE_OF_SIGHT_MASK = 8388609;
  static constexpr int POINT_TARGET_MASK = 8392705;
  static constexpr float AI_MOUNTED_LOCK_DOT_CAP = 0.95f;
  static constexpr float POINT_TARGET_RANGE = 99999.0f;
  // Metres taken off the score of a vehicle the weapon is preferred against.
  static constexpr float PREFERRED_TARGET_BONUS = 500.0f;
  // An aim released before this many seconds counts as a tap.
  static constexpr float AIM_TAP_TIME = 0.3f;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView);
    v("scanFrequency", scanFrequency);
    v("lockTime", lockTime);
    v("requireAim", requireAim);
    v("requireLockToFire", requireLockToFire);
    v("onlyLockWhenWeaponIsEquipped", onlyLockWhenWeaponIsEquipped);
    v("useMountedWeaponUserLook", useMountedWeaponUserLook);
    v("lockOntoEmptyVehicles", lockOntoEmptyVehicles);
    v("maxPointTargetAngle", maxPointTargetAngle);
    v("trackingPositionIndicator", trackingPositionIndicator);
    v("pointTargetPositionIndicator", pointTargetPositionIndicator);
    v("activateWhenLocking", activateWhenLocking);
    v("activateWhenLocked", activateWhenLocked);
    v("activateWhenPointTargetInRange", activateWhenPointTargetInRange);
    v("activateWhenPointTargetOutOfRange", activateWhenPointTargetOutOfRange);
    v("updatePositionIndicatorEveryFrame", updatePositionIndicatorEveryFrame);
    v("lockType", lockType);
  }

  // Creation: the cone cosines, the timers and the weapon among the parents (without one the
  // tracker switches itself off).
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  // The weapon carrying this tracker was equipped by an actor.
  virtual void OnEquip(Weapon* equipped);
  bool HasVehicleTarget() const { return vehicleTarget.rawSlot() && vehicleTarget.rawSlot()->ptr; }
  bool TargetIsLocked() const;
  bool PointTargetIsAvailable() const { return usePointTarget && pointTargetInRange; }
  bool HasPointTarget() const { return usePointTarget; }
  // Whether the lock allows the weapon to fire now.
  virtual bool CanFire() const;

  // One scan now (the frame step calls it at scanFrequency).
  void Scan();
  // Whether the vehicle can be locked from the last scan ray.
  bool LockTest(Vehicle* vehicle) const;

  // ---- configuration
  float fieldOfView = 20.0f;
  float scanFrequency = 5.0f;
  float lockTime = 2.0f;
  bool requireAim = false;
  bool requireLockToFire = false;
  bool onlyLockWhenWeaponIsEquipped = true;
  bool useMountedWeaponUserLook = false;
  bool lockOntoEmptyVehicles = false;
  float maxPointTargetAngle = 20.0f;
  Ref<Transform> trackingPositionIndicator;
  Ref<Transform> pointTargetPositionIndicator;
  Ref<GameObject> activateWhenLocking, activateWhenLocked, activateWhenPointTargetInRange,
      activateWhenPointTargetOutOfRange;
  float pointTargetDot = 0.0f;
  bool updatePositionIndicatorEveryFrame = true;
  LockType lockType = LockType::Vehicle;

  // ---- state
  float lockDot = 0.0f;
  float aiLockDot = 0.0f;
  bool lookAlongWeapon = true;
  bool pointTargetInRange = false;
  Ref<Vehicle> vehicleTarget;
  Ref<Weapon> weapon;
  TimedAction scanTimer;
  TimedAction lockTimer;
  bool useVehicleLock = true;
  bool usePointTarget = false;
  Vector3 pointTargetPoint;
  Vector3 pointTargetLos;
  Vector3 scanOrigin;
  Vector3 scanDirection;
  bool wasAiming = false;
  TimedAction aimTapTimer{AIM_TAP_TIME};

 private:
  Actor* User() const;
  bool UserIsAi() const;
  bool LockConditionHolds() const;
  Vehicle* ChooseVehicle() const;
  void UpdateIndicators();
};

FP_REFLECT_ENUM(TargetTracker::LockType, Vehicle, Point, VehicleOrPoint)

}  // namespace fp
