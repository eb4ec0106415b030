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
  }

  Vector3 Velocity() override { return velocity; }
  bool IsMoving() override { return velocity.sqrMagnitude() > 0.01f; }
  bool ProjectToGround() override { return true; }
  void LookAt(const Vector3& point) override { facingDirection = LookDirection(point); }
  Actor* GetTarget() override { return target.get(); }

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
