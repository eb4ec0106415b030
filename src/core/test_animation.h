#pragma once
#include "engine/object/component.h"

namespace fp {

class Routine;

// Once a second, for as long as it lives: the animator trigger "moving" and the error line
// "1111111111".
class TestAnimation : public MonoBehaviour {
 public:
  void Start() override;

 private:
  Routine Loop();
};

}  // namespace fp
