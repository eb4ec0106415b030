#pragma once
// The bots' controller. It holds what the soldiers rely on so far: a bot stands where it was
// spawned (or walks at `velocity`), faces where it was turned or told to look, follows the ground
// and asks for nothing else; the AI's own step routines, perception and squads fill these answers in.
#include "actors/actor_controller_defaults.h"
#include "ai/squad.h"
#include "core/timed_action.h"
#include "engine/object/reflect.h"

namespace fp {

struct LoadoutPickStrategyRef;

class AiActorController : public ActorControllerDefaults {
 public:
  enum class FocusType { Infantry = 0, Vehicle = 1, HugeVehicle = 2 };
  enum class EvaluatedWeaponEffectiveness { No = 0, StandardRangePenalty = 1, PreferredRangePenalty = 2, Standard = 3, Preferred = 4 };
  struct FocusDistance {
    float range = 9999.0f;
    template <class V>
    void Reflect(V& v) {
      v("range", range);
    }
  };
  // The difficulty parameters in force (the few the soldiers and the registry read so far).
  struct Parameters {
    float TAKING_FIRE_REACTION_TIME;
    // Scale of the aim sway added to every lead, and the relative error of the estimated flight time.
    float LEAD_SWAY_MAGNITUDE;
    float LEAD_NOISE_MAGNITUDE;
  };
  static inline Parameters PARAMETERS{0.3f, 0.15f, 0.08f};

  template <class V>
  void Reflect(V& v) {
    v("actor", actor);
    v("eyeTransform", eyeTransform);
    v("slowTargetDetection", slowTargetDetection);
    v("fieldOfView", fieldOfView);
    v("infantryFocusDistance", infantryFocusDistance);
    v("vehicleFocusDistance", vehicleFocusDistance);
    v("hugeVehicleFocusDistance", hugeVehicleFocusDistance);
    v("modifier", modifier);
  }

  // One step of each of the bot's AI step routines (the registry's tick scheduler calls it).
  virtual void TickAiCoroutines() { ++aiTicks; }
  // The actor lies within the field of view around the facing direction, or is highlighted.
  bool CanSeeActorFOV(const Actor* other) const;
  // The spotting roll at a distance: succeeds with `spottingChance`.
  bool CanSeeActorFog(const Actor* other, float distance) const;
  // The best effectiveness of the bot's weapons against the actor.
  EvaluatedWeaponEffectiveness GetEffectivenessAgainst(const Actor* other) const {
    (void)other;
    return weaponEffectiveness;
  }
  bool HasTarget() const;
  // Told that fire comes from the opposite of `direction`.
  void MarkTakingFireFrom(const Vector3& direction) {
    takingFire = true;
    takingFireDirection = direction;
  }
  bool IsTakingFire() override { return takingFire; }
  const FocusDistance& FocusDistanceFor(FocusType type) const;

  Vector3 Velocity() override { return velocity; }
  bool IsMoving() override { return velocity.sqrMagnitude() > 0.01f; }
  bool ProjectToGround() override { return true; }
  void LookAt(const Vector3& point) override { facingDirection = LookDirection(point); }
  Actor* GetTarget() override { return target.get(); }
  bool IsAlert() override { return alert; }

  // Makes the bot alert (an explosion went off near it).
  virtual void SetAlert() { alert = true; }
  // Makes the bot run from a coming blast and, still close after `time`, throw itself down.
  virtual void FleeAndDiveFrom(const Vector3& point, float time, float radius) { (void)point, (void)time, (void)radius; }

  // What this bot's kind allows.
  struct Modifier {
    bool canJoinPlayerSquad = true;
    // The player's kill of this bot shows a kill message.
    bool showKillMessage = true;
    template <class V>
    void Reflect(V& v) {
      v("canJoinPlayerSquad", canJoinPlayerSquad);
      v("showKillMessage", showKillMessage);
    }
  };
  Modifier modifier;
  bool alert = false;

  // Squads: the bot's squad, and a squad of its own (it leaves the old one first).
  Squad* GetSquad() override;
  void ChangeToSquad(Squad* newSquad) override;
  void OnDroppedFromSquad() override;
  void CreateRougeSquad();
  Ref<Squad> squad;

  // The wanted velocity on the ground.
  Vector3 velocity;
  // Degrees, the whole angle of view around the facing direction.
  float fieldOfView = 180.0f;
  float spottingChance = 1.0f;
  FocusDistance infantryFocusDistance, vehicleFocusDistance, hugeVehicleFocusDistance;
  // While it runs, only preferred or high-priority targets are taken.
  TimedAction onlyPreferredTargetsAction;
  // What the bot's weapons make of any target until weapons rate themselves.
  EvaluatedWeaponEffectiveness weaponEffectiveness = EvaluatedWeaponEffectiveness::Preferred;
  bool takingFire = false;
  Vector3 takingFireDirection;
  int aiTicks = 0;
  bool slowTargetDetection = false;
  bool isSquadLeader = false;
  Ref<Actor> target;
  Ref<Transform> eyeTransform;
  // Handed to the loadout script event at each spawn.
  const LoadoutPickStrategyRef* loadoutStrategy = nullptr;

 private:
  Vector3 LookDirection(const Vector3& point) const;
};

}  // namespace fp
