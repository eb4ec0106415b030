#pragma once
// A soldier skin: the look of one side's soldiers (meshes and materials come with rendering).
#include <string>

namespace fp {

class ActorSkin {
 public:
  std::string name;
};

}  // namespace fp
