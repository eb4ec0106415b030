#pragma once
// A stationary dummy that bots always see and shoot at: an actor without a body that stands at
// its own transform, reports a fixed target type and armour, counts and logs every hit and never
// dies. It serves to check the bots' aim and weapon choice in a scene.
#include "actors/active_raggy.h"
#include "actors/actor.h"

namespace fp {

class ForcedAiTarget : public Actor {
 public:
  template <class V>
  void Reflect(V& v) {
    Actor::Reflect(v);
    v("type", type);
    v("armorRating", armorRating);
    v("velocity", velocity);
  }

  // No body to set up, no physics step.
  void Awake() override {}
  void FixedUpdate() override {}
  void Start() override;
  // Keeps itself highlighted, so bots see it whatever their field of view and range.
  void Update() override;

  Vector3 Position() const override;
  Vector3 CenterPosition() const override { return Position(); }
  Vector3 Velocity() const override { return velocity; }
  TargetType GetTargetType() const override { return type; }
  bool CanBeDamagedBy(const Weapon* weapon) const override;
  bool Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
              bool isScripted, const Vector3& point, const Vector3& direction, const Vector3& impactForce,
              bool isExplosion) override;
  using Actor::Damage;

  TargetType type = TargetType::Infantry;
  ArmorRating armorRating = ArmorRating::SmallArms;
  Vector3 velocity;
  int hits = 0;
};

}  // namespace fp
