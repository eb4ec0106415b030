#pragma once
#include "engine/object/component.h"

namespace fp {

// A map scene opened directly (without the menu) gets the manager object, exactly once.
class LevelTester : public MonoBehaviour {
 public:
  void Awake() override;
};

}  // namespace fp
