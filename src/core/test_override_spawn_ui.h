#pragma once
#include "engine/object/component.h"

namespace fp {

class Routine;

// After 0.5 s logs "Override" and hands its object to the scene's loadout screen (if there is one)
// as the loadout override.
class TestOverrideSpawnUI : public MonoBehaviour {
 public:
  void Start() override;

 private:
  Routine OverrideAfterDelay();
};

}  // namespace fp
