/*
 * Carries callbacks from other threads to the main thread through one queue guarded by one mutex.
 * Posting appends under the lock; RunDue takes the due entries out under the lock but calls them
 * after releasing it, so a callback can post again without deadlock, and what it posts waits for a
 * later RunDue.
 */
#include "engine/runtime/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {

struct Pending {
  std::function<void()> fn;
  int notBeforeFrame;
};

std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}

std::vector<Pending>& Queue() {
  static std::vector<Pending> q;
  return q;
}

}  // namespace

void MainThread::Post(std::function<void()> fn, int notBeforeFrame) {
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().push_back({std::move(fn), notBeforeFrame});
}

void MainThread::PostNextFrame(std::function<void()> fn) { Post(std::move(fn), Time::frameCount() + 1); }

void MainThread::RunDue(int frame) {
  std::vector<Pending> due;
  {
    std::lock_guard<std::mutex> lock(QueueMutex());
    auto& q = Queue();
    std::vector<Pending> later;
    // In frame 10, entries for frames 9, 11 and 10 split into due 9, 10 and later 11; both keep
    // posting order.
    for (auto& p : q) (p.notBeforeFrame <= frame ? due : later).push_back(std::move(p));
    q.swap(later);
  }
  for (auto& p : due) {
    try {
      p.fn();
    } catch (...) {
      Log::CurrentException("main-thread callback");
    }
  }
}

int MainThread::PendingCount() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  return static_cast<int>(Queue().size());
}

void MainThread::Clear() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().clear();
}

}  // namespace fp
