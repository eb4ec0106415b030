#pragma once
// RemoteDetonatedProjectile, the sticky charge: it sticks to what it hits (no hit zones, no
// first-person models) and explodes once when its detonator, its self-timer or the water sets it
// off; TimedDetonation is the optional self-timer beside it.
#include <vector>

#include "actors/actor_stance.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "weapons/exploding_projectile.h"
#include "weapons/remote_detonated_projectile.h"

namespace fp {

class TimedDetonation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("delay", delay);
  }
  void Update() override;
  void OnDisable() override;

  float delay = 30.0f;
  Ref<RemoteDetonatedProjectile> charge;
  TimedAction timer;

 private:
  bool started_ = false;
};

}  // namespace fp
