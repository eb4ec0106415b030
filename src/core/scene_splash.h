#pragma once
// The first scene's loader: checks the packaged configuration, waits for the end of two frames and
// loads the title scene "GameLogin" step by step.
#include "engine/object/component.h"

namespace fp {

class SceneSplash : public MonoBehaviour {
 public:
  static constexpr const char* TITLE_SCENE = "GameLogin";
  void Start() override;

 private:
  Routine LoadTitle();
};

}  // namespace fp
