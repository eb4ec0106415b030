#pragma once
// ProximityFuzeProjectile: explodes at the closest point of its path to an allowed vehicle or a
// soldier that passes within `detonationDistance`, once it is armed, or on its own after
// `autoExplodeDistance` metres.
#include <vector>

#include "actors/actor_stance.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "weapons/exploding_projectile.h"

namespace fp {

class ProximityFuzeProjectile : public ExplodingProjectile {
 public:
  template <class V>
  void Reflect(V& v) {
    ExplodingProjectile::Reflect(v);
    v("detonationDistance", detonationDistance);
    v("distanceWobbleGain", distanceWobbleGain);
    v("armDistance", armDistance);
    v("autoExplodeDistance", autoExplodeDistance);
    v("allowAllTargets", allowAllTargets);
    v("allowedTargetTypes", allowedTargetTypes);
  }

  void OnCreated() override;
  void FrameStep() override;
  // The proximity test against one point; true when it fired (and the shell exploded).
  bool ProximityTest(const Vector3& target);

  float detonationDistance = 15.0f;
  float distanceWobbleGain = 1.0f;
  float armDistance = 10.0f;
  float autoExplodeDistance = 300.0f;
  bool allowAllTargets = false;
  std::vector<ActorTargetType> allowedTargetTypes;
  bool useInfantryTrigger = false;

 private:
  // Explodes at the point with the flight direction as the normal, after moving the shell along
  // its flight by a random share of `spread`; the hit marker for the player's shot.
  void FuzeExplode(const Vector3& point, float spread);
};

}  // namespace fp
