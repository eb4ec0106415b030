#pragma once
// Work finished on other threads (path searches, web requests, file loads) comes back here and
// runs on the main thread during the frame, never earlier than the frame it names.
#include "engine/runtime/std_function.h"

namespace fp {

class MainThread {
 public:
  // Queues fn to run on the main thread in frame notBeforeFrame or later. Thread-safe.
  static void Post(std::function<void()> fn, int notBeforeFrame);
  // Queues fn for the next frame after the current one (Time::frameCount() + 1).
  static void PostNextFrame(std::function<void()> fn);
  // Runs every queued call that is due in frame `frame`; the frame loop calls this once a frame.
  static void RunDue(int frame);
  // Number of calls still queued.
  static int PendingCount();
  // Drops every queued call (engine reset).
  static void Clear();
};

}  // namespace fp
