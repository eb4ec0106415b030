#pragma once
// A posed soldier model's inverse kinematics held on fixed targets.
#include "actors/actor_ik.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace fp {

// Pins the ActorIk on its object to the template's targets: the hands at start, the look every frame.
class ForceIk : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("ikTargetL", ikTargetL);
    v("ikTargetR", ikTargetR);
    v("lookTarget", lookTarget);
  }
  void Start() override;
  void Update() override;

  Ref<Transform> ikTargetL, ikTargetR, lookTarget;
  Ref<ActorIk> actorIk;
};

}  // namespace fp
