#pragma once
// The bots' controller. It holds what the soldiers rely on so far: a bot stands where it was
// spawned (or walks at `velocity`), faces where it was turned or told to look, follows the ground
// and asks for nothing else; the AI's own step routines, perception and squads fill these answers in.
#include "actors/actor_controller_defaults.h"
#include "engine/object/reflect.h"

namespace fp {

struct LoadoutPickStrategyRef;

class AiActorController : public ActorControllerDefaults {
 public:
  template <class V>
  void Reflect(V& v) {
    v("actor", actor);
    v("eyeTransform", eyeTransform);
    v("slowTargetDetection", slowTargetDetection);
    v("modifier", modifier);
  }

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

  // The wanted velocity on the ground.
  Vector3 velocity;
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
