/*
 * Refills the ammunition and health of actors near the crate on a repeating timer, which the
 * component starts itself and cancels when it is disabled.
 */
#include "weapons/resupply_crate.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/math/random.h"

namespace fp {

void ResupplyCrate::Awake() { RegisterInvokable("Resupply", [this] { Resupply(); }); }

// The random first delay spreads crates that start together over different frames.
void ResupplyCrate::Start() { InvokeRepeating("Resupply", Random::Range(0.0f, RESUPPLY_PERIOD_TIME), RESUPPLY_PERIOD_TIME); }

void ResupplyCrate::OnDisable() { CancelInvoke("Resupply"); }

void ResupplyCrate::Resupply() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry || registry->actors.empty()) return;
  for (Actor* actor : ActorManager::ActorsInRange(transform()->position(), range)) {
    actor->ResupplyAmmo();
    actor->ResupplyHealth();
    actor->MarkAtResupplyCrate();
  }
}

}  // namespace fp
