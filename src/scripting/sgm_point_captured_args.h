#pragma once
// The records a scripted game mode hands to its script's hooks; scripts read and write their
// fields (all but `difficulty`), and the mode reads them back after the hook.
#include <vector>

#include "engine/object/object.h"

namespace fp {

class CapturePoint;

struct SgmPointCapturedArgs {
  Ref<CapturePoint> capturePoint;
  int newOwner = -1;
  int oldOwner = -1;
  bool initialOwner = false;
};

}  // namespace fp
