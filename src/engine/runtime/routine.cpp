/*
 * Drives coroutines by recording a wait at each co_await and testing it against the clock when
 * they are ticked. The Wait functions stamp a WaitState with the current frame and fixed-step
 * counts, the awaiter stores it in the promise, and Tick asks Ready before it resumes. A nested
 * routine hangs off the outer promise as its child, so ticking, resuming and CurrentWait all work
 * down that chain to the innermost one.
 */
#include "engine/runtime/routine.h"

#include "engine/runtime/engine_internal.h"
#include "engine/runtime/time.h"

namespace fp {
namespace detail {

// Waits compare clock readings with a tolerance so that sums of frame times land on their marks.
constexpr double kWaitEpsilon = 1e-6;

WaitState MakeWait(WaitKind kind) {
  WaitState w;
  w.kind = kind;
  w.frame = Time::frameCount();
  w.fixedStep = State().fixedStepCount;
  w.setInEndOfFrame = State().inEndOfFrame;
  return w;
}

bool WaitState::Ready(RoutinePhase phase) const {
  int now = Time::frameCount();
  switch (kind) {
    case WaitKind::None:
      return true;
    case WaitKind::NextFrame:
      return phase == RoutinePhase::Update && now > frame;
    // Because a later frame is required as well, Seconds(0) still yields until the next frame's
    // Update, and a loop around it cannot spin within one frame.
    case WaitKind::Seconds:
      return phase == RoutinePhase::Update && now > frame && Time::timeAsDouble() + kWaitEpsilon >= until;
    case WaitKind::Realtime:
      return phase == RoutinePhase::Update && now > frame &&
             Time::unscaledTimeAsDouble() + kWaitEpsilon >= until;
    case WaitKind::Frames:
      return phase == RoutinePhase::Update && now >= frame;
    case WaitKind::Until:
      return phase == RoutinePhase::Update && now > frame && predicate && predicate();
    case WaitKind::FixedUpdate:
      return phase == RoutinePhase::FixedUpdate && State().fixedStepCount > fixedStep;
    case WaitKind::EndOfFrame:
      // A wait set earlier in the frame ends in this frame's end pass; one set during that pass
      // needs a higher frame number, or it would be ready again at once.
      return phase == RoutinePhase::EndOfFrame && (!setInEndOfFrame || now > frame);
  }
  return false;
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::RethrowIfFailed() {
  if (handle_ && handle_.promise().error) {
    auto e = handle_.promise().error;
    // Taken out before the throw, so one failure is thrown once.
    handle_.promise().error = nullptr;
    std::rethrow_exception(e);
  }
}

bool Routine::Tick(RoutinePhase phase) {
  if (done()) return true;
  auto& p = handle_.promise();
  // While a child exists its wait decides. When it ends, the outer routine resumes in the same
  // call, so nesting costs no extra frame.
  if (p.child) {
    if (!p.child->Tick(phase)) return false;
    p.child.reset();
  } else if (!p.wait.Ready(phase)) {
    return false;
  }
  // Back to None first: awaiting a nested routine sets the child and leaves wait alone, so an old
  // wait would linger.
  p.wait = detail::WaitState();
  handle_.resume();
  RethrowIfFailed();
  return handle_.done();
}

bool Routine::Resume() {
  if (done()) return true;
  auto& p = handle_.promise();
  if (p.child) {
    if (!p.child->Resume()) return false;
    p.child.reset();
  }
  p.wait = detail::WaitState();
  handle_.resume();
  RethrowIfFailed();
  return handle_.done();
}

const detail::WaitState& Routine::CurrentWait() const {
  static const detail::WaitState none;
  if (done()) return none;
  const Routine* r = this;
  while (r->handle_.promise().child && !r->handle_.promise().child->done()) r = r->handle_.promise().child.get();
  return r->handle_.promise().wait;
}

// Returning false makes the outer coroutine continue immediately, so an inner routine that ends
// without waiting costs no frame and leaves no child behind.
bool Routine::NestedAwaiter::await_suspend(Handle outer) {
  // The inner routine starts at once, like any routine; the outer waits only if it suspended.
  if (inner->Resume()) return false;
  outer.promise().child = std::move(inner);
  return true;
}

Wait::Awaiter Wait::NextFrame() { return {detail::MakeWait(detail::WaitKind::NextFrame)}; }

Wait::Awaiter Wait::Seconds(float seconds) {
  auto w = detail::MakeWait(detail::WaitKind::Seconds);
  w.until = Time::timeAsDouble() + seconds;
  return {std::move(w)};
}

Wait::Awaiter Wait::Realtime(float seconds) {
  auto w = detail::MakeWait(detail::WaitKind::Realtime);
  w.until = Time::unscaledTimeAsDouble() + seconds;
  return {std::move(w)};
}

Wait::Awaiter Wait::Frames(int frames) {
  auto w = detail::MakeWait(detail::WaitKind::Frames);
  // The frame to resume in, not the one the wait began in: Frames(3) asked for in frame 10 stores
  // 13. Zero and negative counts act as 1.
  w.frame = Time::frameCount() + (frames < 1 ? 1 : frames);
  return {std::move(w)};
}

Wait::Awaiter Wait::Until(std::function<bool()> pred) {
  auto w = detail::MakeWait(detail::WaitKind::Until);
  w.predicate = std::move(pred);
  return {std::move(w)};
}

Wait::Awaiter Wait::While(std::function<bool()> pred) {
  return Until([pred = std::move(pred)] { return !pred(); });
}

Wait::Awaiter Wait::FixedUpdate() { return {detail::MakeWait(detail::WaitKind::FixedUpdate)}; }

Wait::Awaiter Wait::EndOfFrame() { return {detail::MakeWait(detail::WaitKind::EndOfFrame)}; }

}  // namespace fp
