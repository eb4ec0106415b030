#include "weapons/timed_detonation.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/throwable_weapon.h"

namespace fp {

// ---- TimedDetonation ---------------------------------------------------------------------------------

void TimedDetonation::Update() {
  if (!started_) {
    started_ = true;
    charge = GetComponent<RemoteDetonatedProjectile>();
    timer.StartLifetime(delay);
  }
  if (!timer.TrueDone()) return;
  if (RemoteDetonatedProjectile* c = charge.get()) c->Detonate();
  Destroy(this);
}

void TimedDetonation::OnDisable() {
  if (started_) Destroy(this);
}

}  // namespace fp
