#pragma once
// The records a scripted game mode hands to its script's hooks; scripts read and write their
// fields (all but `difficulty`), and the mode reads them back after the hook.
#include <vector>

#include "engine/object/object.h"

namespace fp {

class Actor;

struct SgmSpawnActorsArgs {
  std::vector<Ref<Actor>> actorsToSpawn;
  int team = 0;
};

}  // namespace fp
