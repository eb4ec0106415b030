#pragma once
// The interface through which an actor is driven. An actor never reads input and never thinks:
// it polls its controller every frame for what it wants and tells it about everything that
// happens to the body. The player's controller and the bots' controller implement it; which of
// the two an actor has decides, once at creation, whether it is a bot.
#include "actors/actor_stance.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/math/quaternion.h"
#include "engine/object/component.h"

namespace fp {

class Actor;
class CoverPoint;
class Ladder;
class Seat;
class SpawnPoint;
class Squad;
class Transform;
class Weapon;
struct LoadoutSetRef;

class ActorController : public MonoBehaviour {
 public:
  // Aim and facing.
  virtual Vector3 FacingDirection() = 0;
  virtual bool UseMuzzleDirection() = 0;
  // Movement, stance and body.
  virtual Vector3 Velocity() = 0;
  virtual bool IsMoving() = 0;
  virtual bool OnGround() = 0;
  // Weapons.
  virtual bool Fire() = 0;
  // Movement.
  virtual bool ProjectToGround() = 0;
  // Aim.
  virtual Vector2 AimInput() = 0;
  virtual float RangeInput() = 0;
  virtual Vector3 SwimInput() = 0;
  // Vehicles.
  virtual bool ForceStopVehicle() = 0;
  virtual Vector2 BoatInput() = 0;
  virtual Vector2 CarInput() = 0;
  virtual Vector4 HelicopterInput() = 0;
  virtual Vector4 AirplaneInput() = 0;
  // Body.
  virtual float LadderInput() = 0;
  virtual float Lean() = 0;
  virtual bool Jump() = 0;
  virtual bool Crouch() = 0;
  virtual bool Prone() = 0;
  // Weapons.
  virtual bool Aiming() = 0;
  virtual bool Reload() = 0;
  virtual bool SwitchFireMode() = 0;
  virtual bool NextSightMode() = 0;
  virtual bool PreviousSightMode() = 0;
  virtual bool DeployParachute() = 0;
  virtual bool Countermeasures() = 0;
  virtual bool IsSprinting() = 0;
  virtual bool UseSprintingAnimation() = 0;
  virtual bool HoldingSprint() = 0;
  virtual bool IdlePose() = 0;
  virtual SpawnPoint* SelectedSpawnPoint() = 0;
  virtual Transform* WeaponParent() = 0;
  virtual Transform* TpWeaponParent() = 0;
  virtual const LoadoutSetRef* GetLoadout() = 0;
  virtual bool IsGroupedUp() = 0;
  virtual Vector2 ParachuteInput() = 0;
  virtual void SwitchedToWeapon(Weapon* weapon) = 0;
  virtual void ChangeAimFieldOfView(float fieldOfView) = 0;
  // Notifications from the actor.
  virtual void ReceivedDamage(bool friendlyFire, float healthDamage, float balanceDamage, const Vector3& point,
                              const Vector3& direction, const Vector3& impactForce) = 0;
  virtual void OnVehicleWasDamaged(Actor* source, float damage) = 0;
  virtual void DisableInput() = 0;
  virtual void EnableInput() = 0;
  virtual void StartLadder(Ladder* ladder) = 0;
  virtual void EndLadder(const Vector3& position, const Quaternion& rotation) = 0;
  virtual void StartSeated(Seat* seat) = 0;
  virtual void EndSeated(Seat* seat, const Vector3& exitPosition, const Quaternion& exitRotation, bool forced) = 0;
  virtual void StartRagdoll() = 0;
  virtual void GettingUp() = 0;
  virtual void EndRagdoll() = 0;
  virtual void Die(Actor* killer) = 0;
  virtual void SpawnAt(const Vector3& position, const Quaternion& rotation) = 0;
  virtual void ApplyRecoil(const Vector3& recoil) = 0;
  virtual bool ChangeStance(ActorStance stance) = 0;
  virtual void ForceChangeStance(ActorStance stance) = 0;
  virtual void StartClimbingSlope() = 0;
  virtual void DisableMovement() = 0;
  virtual void EnableMovement() = 0;
  virtual void Move(const Vector3& delta) = 0;
  virtual bool IsMovementEnabled() = 0;
  virtual bool IsOnPlayerSquad() = 0;
  virtual void LookAt(const Vector3& point) = 0;
  virtual void FillDriverSeat() = 0;
  virtual void OnCancelParachute() = 0;
  // Squads, cover and perception.
  virtual bool FindCover() = 0;
  virtual bool EnterCover(CoverPoint* coverPoint) = 0;
  virtual bool FindCoverAtPoint(const Vector3& point) = 0;
  virtual bool FindCoverAwayFrom(const Vector3& point) = 0;
  virtual bool FindCoverTowards(const Vector3& point) = 0;
  virtual void LeaveCover() = 0;
  virtual void OnAssignedToSquad(Squad* squad) = 0;
  virtual void OnDroppedFromSquad() = 0;
  virtual void ChangeToSquad(Squad* squad) = 0;
  virtual bool IsTakingFire() = 0;
  virtual bool HasSpottedTarget() = 0;
  virtual bool HasPath() = 0;
  virtual bool IsReadyToPickUpPassengers() = 0;
  virtual bool UseEyeMuzzle() = 0;
  virtual Actor* GetTarget() = 0;
  virtual Vector3 PathEndPoint() = 0;
  virtual bool IsAirborne() = 0;
  virtual Squad* GetSquad() = 0;
  virtual bool IsAlert() = 0;
  // True and the next path point while the bot follows a path.
  virtual bool CurrentWaypoint(Vector3& point) = 0;
  virtual void MarkReachedWaypoint() = 0;
  // Asks the memory for what this controller's own frame reads first, as the soldier's frame
  // starts (a hint: nothing is read through it or changed). Most controllers have nothing to ask.
  virtual void PrefetchFrameNotes() const {}

  // The world direction the body looks along.
  Vector3 facingDirection = Vector3::forward();
  bool movementEnabled = true;

 private:
  // Unused bytes that start `actor` on a cache line of its own (objects are pooled on 64-byte
  // boundaries): a squad steps every member each frame and reads the actor reference and the
  // bot's timers declared right after it, so with hundreds of squads one line per member serves
  // the whole read. The controllers' source checks the offset; resize this when the base changes.
  unsigned char actorLineGap_[35] = {};

 public:
  // The actor this controller drives; set on the template.
  Ref<Actor> actor;
};

}  // namespace fp
