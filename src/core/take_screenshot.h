#pragma once
#include "engine/object/component.h"

namespace fp {

// Every frame: the L key saves the screen to "screenshot.png" (the same file each time).
class TakeScreenshot : public MonoBehaviour {
 public:
  static constexpr const char* FILE_NAME = "screenshot.png";
  void Update() override;
};

}  // namespace fp
