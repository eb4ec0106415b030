#pragma once

namespace fp {

// Marks components an editor object's strict rendering keeps.
class IAllowInPrefabRenderer {
 public:
  virtual ~IAllowInPrefabRenderer() = default;
};

}  // namespace fp
