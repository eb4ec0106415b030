#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class ObjectiveEntry;

// 0.2 s after it starts, the objectives become the scoreboard key's list with "Shoot" on this
// object and "Don't shoot >:D" on the chest of the registry's second soldier (left out while there
// is none); disabled, the first is completed and the second failed.
class TestObjective : public MonoBehaviour {
 public:
  static constexpr const char* SHOOT = "Shoot";
  static constexpr const char* DONT_SHOOT = "Don't shoot >:D";
  template <class V>
  void Reflect(V&) {}
  void Start() override;
  void OnDisable() override;
  void AddObjective();

  Ref<ObjectiveEntry> shoot, dontShoot;
};

}  // namespace fp
