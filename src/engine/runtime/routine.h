#pragma once
// Step routines: C++20 coroutines that wait on the game clock.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await Wait::Seconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A component's routines are resumed by the frame loop and end with the component or when its
// object is deactivated. A Routine can also be owned and resumed by hand (Resume), which the AI
// does once per AI tick; a nested `co_await OtherRoutine()` runs the inner routine to its end first.
#include <coroutine>
#include <exception>
#include <memory>

#include "engine/runtime/std_function.h"

namespace fp {

enum class RoutinePhase { Update, FixedUpdate, EndOfFrame };

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, Realtime, Frames, Until, FixedUpdate, EndOfFrame };
struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;     // Seconds: scaled time; Realtime: unscaled time
  int frame = 0;          // frame in which the wait began (Frames: the frame to resume in)
  long long fixedStep = 0;
  bool setInEndOfFrame = false;
  std::function<bool()> predicate;
  bool Ready(RoutinePhase phase) const;
};
WaitState MakeWait(WaitKind kind);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::WaitState wait;
    std::unique_ptr<Routine> child;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Resumes when what it waits for has come in this phase; true once it has finished.
  // An exception thrown inside the routine is rethrown here.
  bool Tick(RoutinePhase phase);
  // Resumes once whatever it waits for (hand-driven routines); true once it has finished.
  bool Resume();
  // What the routine waits for now: the wait of its innermost nested routine.
  const detail::WaitState& CurrentWait() const;

  // Awaiting a routine runs it as a nested step: the outer one continues when it ends.
  struct NestedAwaiter {
    std::unique_ptr<Routine> inner;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return {std::make_unique<Routine>(std::move(*this))}; }

 private:
  void RethrowIfFailed();
  Handle handle_ = nullptr;
};

// What a routine can wait for.
struct Wait {
  struct Awaiter {
    detail::WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
  };
  // The next frame.
  static Awaiter NextFrame();
  // Scaled seconds: follows the time scale, stands still at time scale 0.
  static Awaiter Seconds(float seconds);
  // Real seconds: ignores the time scale.
  static Awaiter Realtime(float seconds);
  static Awaiter Frames(int frames);
  // Resumes in the first frame after this one where pred() is true.
  static Awaiter Until(std::function<bool()> pred);
  static Awaiter While(std::function<bool()> pred);
  static Awaiter FixedUpdate();
  static Awaiter EndOfFrame();
};

}  // namespace fp
