/*
 * Starts the timer on the first Update, then detonates the charge and removes this component;
 * disabling it once started removes it too.
 */
#include "weapons/timed_detonation.h"

#include "weapons/remote_detonated_projectile.h"

namespace fp {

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
