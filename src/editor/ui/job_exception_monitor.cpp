#include "editor/ui/job_exception_monitor.h"

namespace fp {

namespace {

// Steps the job until it ends or throws; the exception is kept in `error`.
Routine Guarded(Routine job, std::exception_ptr& error) {
  for (;;) {
    bool ended = false;
    try {
      ended = job.Resume();
    } catch (...) {
      error = std::current_exception();
      co_return;
    }
    if (ended) co_return;
    // Wait for what the job waits for (a copy of its wait, taken in the step that set it).
    co_await Wait::Awaiter{job.CurrentWait()};
  }
}

}  // namespace

Routine JobExceptionMonitor::Monitor(Routine job) {
  error = nullptr;
  co_await Guarded(std::move(job), error);
  if (onFinished) onFinished(error);
}

}  // namespace fp
