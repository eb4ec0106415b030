/*
 * Supplies the default answer to a hit: refused, with nothing changed.
 */
#include "actors/hurtable.h"

namespace fp {

bool Hurtable::Damage(Actor*, float, float, bool, bool, bool, const Vector3&, const Vector3&, const Vector3&, bool) {
  return false;
}

}  // namespace fp
