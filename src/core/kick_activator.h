#pragma once
#include "core/activator.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp::LevelSystem {

class KickActivator : public Activator {
 public:
  // The physics layer the kick looks for.
  static constexpr int LAYER = 24;
  // The kick activator on the hit object or its parents, or none.
  static KickActivator* Find(GameObject* hit);
};

}  // namespace fp::LevelSystem
