/*
 * Implements the pure virtual operations of ActorController with inline bodies, so a derived
 * controller overrides just those it has an answer for. Most of them ignore their arguments and
 * return zero, false or null. The state lives in two inherited fields: SpawnAt writes
 * facingDirection, which FacingDirection reads back, while DisableMovement and EnableMovement
 * write movementEnabled, which IsMovementEnabled reads back. A subclass that overrides one side of
 * such a pair has to keep the field up to date or override the other side too.
 */
#pragma once
// Neutral answers to every controller operation: a body that stands where it was put, faces where
// it was turned, stays on the ground, agrees to every stance and asks for nothing. The player's
// and the bots' controllers start from these and answer for themselves what they know.
#include "actors/actor_controller.h"

namespace fp {

// A new pure virtual in ActorController needs a default here; without one, each subclass that
// lacks its own override becomes abstract and can no longer be instantiated.
class ActorControllerDefaults : public ActorController {
 public:
  Vector3 FacingDirection() override { return facingDirection; }
  bool UseMuzzleDirection() override { return false; }
  Vector3 Velocity() override { return {}; }
  bool IsMoving() override { return false; }
  // One of two fixed answers that are true, with ChangeStance; the other constant bool answers are
  // false.
  bool OnGround() override { return true; }
  bool Fire() override { return false; }
  bool ProjectToGround() override { return false; }
  Vector2 AimInput() override { return {}; }
  float RangeInput() override { return 0.0f; }
  Vector3 SwimInput() override { return {}; }
  bool ForceStopVehicle() override { return false; }
  Vector2 BoatInput() override { return {}; }
  Vector2 CarInput() override { return {}; }
  Vector4 HelicopterInput() override { return {}; }
  Vector4 AirplaneInput() override { return {}; }
  float LadderInput() override { return 0.0f; }
  float Lean() override { return 0.0f; }
  bool Jump() override { return false; }
  bool Crouch() override { return false; }
  bool Prone() override { return false; }
  bool Aiming() override { return false; }
  bool Reload() override { return false; }
  bool SwitchFireMode() override { return false; }
  bool NextSightMode() override { return false; }
  bool PreviousSightMode() override { return false; }
  bool DeployParachute() override { return false; }
  bool Countermeasures() override { return false; }
  bool IsSprinting() override { return false; }
  bool UseSprintingAnimation() override { return false; }
  bool HoldingSprint() override { return false; }
  bool IdlePose() override { return false; }
  // Null here means "no choice", as it does for the other pointer answers below, so callers must
  // test the result before using it.
  SpawnPoint* SelectedSpawnPoint() override { return nullptr; }
  Transform* WeaponParent() override { return nullptr; }
  Transform* TpWeaponParent() override { return nullptr; }
  const LoadoutSetRef* GetLoadout() override { return nullptr; }
  bool IsGroupedUp() override { return false; }
  Vector2 ParachuteInput() override { return {}; }
  void SwitchedToWeapon(Weapon*) override {}
  void ChangeAimFieldOfView(float) override {}
  void ReceivedDamage(bool, float, float, const Vector3&, const Vector3&, const Vector3&) override {}
  void OnVehicleWasDamaged(Actor*, float) override {}
  void DisableInput() override {}
  void EnableInput() override {}
  void StartLadder(Ladder*) override {}
  void EndLadder(const Vector3&, const Quaternion&) override {}
  void StartSeated(Seat*) override {}
  void EndSeated(Seat*, const Vector3&, const Quaternion&, bool) override {}
  void StartRagdoll() override {}
  void GettingUp() override {}
  void EndRagdoll() override {}
  void Die(Actor*) override {}
  // The position is ignored; only the heading is kept. An identity rotation gives
  // Vector3::forward(), the same value the field starts with.
  void SpawnAt(const Vector3&, const Quaternion& rotation) override { facingDirection = rotation * Vector3::forward(); }
  void ApplyRecoil(const Vector3&) override {}
  // Agrees without recording the stance, so the caller has to keep it.
  bool ChangeStance(ActorStance) override { return true; }
  void ForceChangeStance(ActorStance) override {}
  void StartClimbingSlope() override {}
  // Only flips the flag; whoever moves the body has to ask IsMovementEnabled.
  void DisableMovement() override { movementEnabled = false; }
  void EnableMovement() override { movementEnabled = true; }
  void Move(const Vector3&) override {}
  bool IsMovementEnabled() override { return movementEnabled; }
  bool IsOnPlayerSquad() override { return false; }
  void LookAt(const Vector3&) override {}
  void FillDriverSeat() override {}
  void OnCancelParachute() override {}
  bool FindCover() override { return false; }
  bool EnterCover(CoverPoint*) override { return false; }
  bool FindCoverAtPoint(const Vector3&) override { return false; }
  bool FindCoverAwayFrom(const Vector3&) override { return false; }
  bool FindCoverTowards(const Vector3&) override { return false; }
  void LeaveCover() override {}
  void OnAssignedToSquad(Squad*) override {}
  void OnDroppedFromSquad() override {}
  void ChangeToSquad(Squad*) override {}
  bool IsTakingFire() override { return false; }
  bool HasSpottedTarget() override { return false; }
  bool HasPath() override { return false; }
  bool IsReadyToPickUpPassengers() override { return false; }
  bool UseEyeMuzzle() override { return false; }
  Actor* GetTarget() override { return nullptr; }
  Vector3 PathEndPoint() override { return {}; }
  bool IsAirborne() override { return false; }
  Squad* GetSquad() override { return nullptr; }
  bool IsAlert() override { return false; }
  // False leaves the reference argument unwritten, so a caller may read the point only after a
  // true result.
  bool CurrentWaypoint(Vector3&) override { return false; }
  void MarkReachedWaypoint() override {}
};

}  // namespace fp
