#pragma once
// One goal of a special-operations match with its row in the HUD objective list. The mode owns
// every objective and updates it each frame while the player has control.
#include "engine/object/object.h"

namespace fp {

class ObjectiveEntry;
class SpecOpsMode;

class SpecOpsObjective {
 public:
  virtual ~SpecOpsObjective() = default;

  // False when the row is already completed; otherwise completes it, tells the mode and returns true.
  virtual bool CompleteObjective();
  // Whether the goal is reached now (never in the base).
  virtual bool IsCompletedTest() { return false; }
  // Completes the objective once its row exists, is still open and the test holds.
  virtual void Update();

  // The row is missing, completed or failed.
  bool IsDone() const;

  Ref<ObjectiveEntry> objective;
  SpecOpsMode* specOps = nullptr;
};

}  // namespace fp
