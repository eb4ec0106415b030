#pragma once
// Runs a step routine and reports how it ended: the routine it returns advances the job one step
// at a time, waiting for whatever the job waits for, and when the job ends or throws calls
// `onFinished` with the caught exception (null when the job ended normally). Nothing escapes.
#include <exception>
#include <functional>

#include "engine/runtime/routine.h"

namespace fp {

class JobExceptionMonitor {
 public:
  using OnFinished = std::function<void(std::exception_ptr)>;
  explicit JobExceptionMonitor(OnFinished onFinished) : onFinished(std::move(onFinished)) {}

  // The monitor must outlive the routine it returns.
  Routine Monitor(Routine job);

  OnFinished onFinished;
  std::exception_ptr error;
};

}  // namespace fp
