#pragma once
// The soldier skins a content mod brings.
#include <memory>
#include <vector>

#include "actors/actor_skin.h"

namespace fp {

class SkinContentMod {
 public:
  std::vector<std::shared_ptr<ActorSkin>> skins;
};

}  // namespace fp
