#pragma once
// Shows the screen's refresh rate ("60 Hz") in the text on its object.
#include "engine/object/component.h"

namespace fp {

class RefreshRateText : public MonoBehaviour {
 public:
  void Awake() override;
};

}  // namespace fp
