#pragma once
// Locks and hides the cursor when its scene starts.
#include "engine/object/component.h"

namespace fp {

class HideMouseAtStart : public MonoBehaviour {
 public:
  void Start() override;
};

}  // namespace fp
