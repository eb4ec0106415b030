/*
 * Runs a timer for the lifetime read in Start and destroys the object on the first Update that
 * finds it done.
 */
#include "world/lifetime.h"

#include <exception>

namespace fp {

void Lifetime::Start() {
  lifeTimer = TimedAction(lifetime);
  lifeTimer.Start();
}

void Lifetime::Update() {
  if (lifeTimer.TrueDone()) Object::Destroy(gameObject());
}

}  // namespace fp
