#include "modes/spawn_point.h"

namespace fp {

bool SpawnPoint::IsFrontLine() const {
  for (const Ref<SpawnPoint>& n : neighbors)
    if (n && n->owner != owner) return true;
  return false;
}

}  // namespace fp
