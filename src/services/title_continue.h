#pragma once
#include "engine/object/component.h"

namespace fp {

// Moves the title on to the main menu on its first frame unless a player is there to choose.
class TitleContinue : public MonoBehaviour {
 public:
  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace fp
