#pragma once
// Debug: the I key reloads the active scene by its build number.
#include "engine/object/component.h"

namespace fp {

class RestartLevel : public MonoBehaviour {
 public:
  void Update() override;
};

}  // namespace fp
