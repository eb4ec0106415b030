#include "world/lifetime.h"

#include <exception>

#include "core/extensions.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "vehicles/seat.h"

namespace fp {

// ---- Lifetime

void Lifetime::Start() {
  lifeTimer = TimedAction(lifetime);
  lifeTimer.Start();
}

void Lifetime::Update() {
  if (lifeTimer.TrueDone()) Object::Destroy(gameObject());
}

}  // namespace fp
