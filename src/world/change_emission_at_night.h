#pragma once
// Materials that glow at night: each material's night copy, made on first use.
#include <map>
#include <memory>

#include "engine/object/object.h"

namespace fp {

class ChangeEmissionAtNight {
 public:
  // Material -> its night copy (materials are objects of the rendering service). Replaced by a new
  // empty map at every match start.
  using MaterialMap = std::map<const Object*, Ref<Object>>;
  static inline std::shared_ptr<MaterialMap> tweakedMaterials = std::make_shared<MaterialMap>();
};

}  // namespace fp
