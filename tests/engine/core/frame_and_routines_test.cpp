/*
 * Steps the engine by hand and checks in which frame fixed updates, routines, delayed calls and
 * delayed destruction take effect, and that a throw from such work does not end the frames. A test
 * asks for work, calls Step with a number of frames and their length, then compares what small
 * components recorded, often Time::frameCount(). The expected numbers rest on one rule: frame n,
 * counted from 0, starts at n times the frame length while the time scale is 1. After Step(5,
 * 0.02f) the next frame is therefore 5 and starts at 0.1 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class CountsFixed : public MonoBehaviour {
 public:
  void FixedUpdate() override { ++fixedSteps; }
  int fixedSteps = 0;
};

using FrameTest = test::EngineTest;

TEST_F(FrameTest, FixedStepsFollowTheClockAndCarryTheRemainder) {
  auto* c = GameObject::Create("c")->AddComponent<CountsFixed>();
  // 0.05 s frames at a 0.02 s fixed step: 2 steps, then 0.01 carried makes 3 in the next frame.
  struct Case {
    int expectedTotal;
  };
  const Case cases[] = {{2}, {5}, {7}, {10}};
  // The cases are successive frames on one component, so their order matters: 0.05 s gives 2 steps
  // in total, 0.10 s gives 5, 0.15 s gives 7 with 0.01 s left over, and 0.20 s gives 10.
  for (const Case& k : cases) {
    Step(1, 0.05f);
    EXPECT_EQ(c->fixedSteps, k.expectedTotal);
  }
}

TEST_F(FrameTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
  auto* c = GameObject::Create("c")->AddComponent<CountsFixed>();
  Time::SetTimeScale(0.0f);
  Step(10, 0.05f);
  EXPECT_EQ(c->fixedSteps, 0);
  EXPECT_FLOAT_EQ(Time::time(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);
  EXPECT_EQ(Time::frameCount(), 10);
}

// Runs a routine built by `make` on a fresh object and records the frame in which it finished.
class RoutineHost : public MonoBehaviour {
 public:
  // Frame numbers; the nested pair adds 100 or 200, so that one vector shows both who wrote a mark
  // and when.
  std::vector<int> marks;
  Routine WaitSeconds(float s) {
    co_await Wait::Seconds(s);
    marks.push_back(Time::frameCount());
  }
  Routine WaitRealtime(float s) {
    co_await Wait::Realtime(s);
    marks.push_back(Time::frameCount());
  }
  // Has no end of its own, so it stops only when something outside ends it. It marks before it
  // waits, hence a mark for the frame it starts in.
  Routine Forever() {
    for (;;) {
      marks.push_back(Time::frameCount());
      co_await Wait::NextFrame();
    }
  }
  Routine Inner() {
    co_await Wait::Frames(2);
    marks.push_back(100 + Time::frameCount());
  }
  Routine Outer() {
    co_await Inner();
    marks.push_back(200 + Time::frameCount());
  }
};

TEST_F(FrameTest, WaitSecondsFollowsTimeScaleAndRealtimeDoesNot) {
  auto* scaled = GameObject::Create("a")->AddComponent<RoutineHost>();
  auto* real = GameObject::Create("b")->AddComponent<RoutineHost>();
  scaled->StartRoutine(scaled->WaitSeconds(0.5f));
  real->StartRoutine(real->WaitRealtime(0.5f));
  Time::SetTimeScale(0.0f);
  Step(30, 0.1f);
  EXPECT_TRUE(scaled->marks.empty());
  ASSERT_EQ(real->marks.size(), 1u);
  EXPECT_EQ(real->marks[0], 5);  // unscaled time reaches 0.5 s at the start of frame 5
  Time::SetTimeScale(1.0f);
  // These are frames 30 to 35. Scaled time stood at 0 until now, so frame 30 starts at 0 s and
  // frame 35 at 0.5 s, where the wait comes due.
  Step(6, 0.1f);
  ASSERT_EQ(scaled->marks.size(), 1u);
  EXPECT_EQ(scaled->marks[0], 35);
}

TEST_F(FrameTest, RoutineEndsWithItsComponentAndWithDeactivation) {
  GameObject* go = GameObject::Create("r");
  auto* host = go->AddComponent<RoutineHost>();
  host->StartRoutine(host->Forever());
  Step(3);
  EXPECT_EQ(host->marks, (std::vector<int>{0, 1, 2}));
  // Deactivation ends the routine instead of pausing it: frames 5 and 6 run with the object active
  // again and add no mark.
  go->SetActive(false);
  Step(2);
  go->SetActive(true);
  Step(2);
  EXPECT_EQ(host->marks.size(), 3u);  // deactivation ended it for good

  // A destroyed component's routine is dropped, not resumed on freed memory.
  GameObject* other = GameObject::Create("s");
  auto* host2 = other->AddComponent<RoutineHost>();
  Ref<RoutineHost> ref2(host2);
  host2->StartRoutine(host2->Forever());
  Object::Destroy(host2);
  Step(3);
  EXPECT_FALSE(ref2);
}

// Routines whose locals note, as the routine's frame is destroyed, which one ended.
class EndingHost : public MonoBehaviour {
 public:
  // The destructor runs both when a routine reaches its end and when it is destroyed at a wait, so
  // both endings are noted. It writes into the host's vector, so the host must outlive the
  // routine's frame.
  struct Guard {
    std::vector<int>* ended;
    int n;
    ~Guard() { ended->push_back(n); }
  };
  std::vector<int> ended;
  Routine Held(int n, int frames) {
    Guard g{&ended, n};
    co_await Wait::Frames(frames);
  }
};

TEST_F(FrameTest, StoppedRoutinesEndInTheOrderTheyStarted) {
  auto* host = GameObject::Create("e")->AddComponent<EndingHost>();
  // The registered maker runs later, at a start by name, so it captures `host` and `n` by value.
  // "a" makes number 0 and "c" number 2.
  for (int n : {0, 1, 2, 3}) host->RegisterRoutine(std::string(1, static_cast<char>('a' + n)), [host, n] { return host->Held(n, 1000); });
  // Short ones finish on their own first and leave gaps among the owner's routines; the named
  // ones and later ones fill them.
  std::vector<RoutineHandle> handles;
  // Odd numbers wait one frame and even ones 1000, so 11, 13 and 15 finish by themselves while
  // handles[0], [2] and [4] still hold 10, 12 and 14.
  for (int n = 10; n < 16; ++n) handles.push_back(host->StartRoutine(host->Held(n, n % 2 ? 1 : 1000)));
  Step(3);
  EXPECT_EQ(host->ended, (std::vector<int>{11, 13, 15}));
  host->ended.clear();
  host->StartRoutine("c");
  host->StartRoutine("a");
  host->StartRoutine(host->Held(20, 1000));
  host->StartRoutine("c");

  struct Case {
    const char* what;
    std::function<void()> stop;
    std::vector<int> ended;
  };
  // The cases build on each other. In start order 10, 12, 14, 2, 0, 20 and 2 are live; the first
  // case takes 12, the second both 2s, and the third finds nothing to stop, which leaves 10, 14, 0
  // and 20.
  const Case cases[] = {
      {"one by handle", [&] { host->StopRoutine(handles[2]); }, {12}},
      {"by name, in start order", [&] { host->StopRoutine("c"); }, {2, 2}},
      {"a handle already stopped", [&] { host->StopRoutine(handles[2]); }, {}},
      {"all the rest, in start order", [&] { host->StopAllRoutines(); }, {10, 14, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->ended.clear();
    c.stop();
    Step(1);
    EXPECT_EQ(host->ended, c.ended);
  }
}

TEST_F(FrameTest, NestedRoutineRunsToItsEndFirst) {
  auto* host = GameObject::Create("n")->AddComponent<RoutineHost>();
  host->StartRoutine(host->Outer());
  Step(4);
  // The inner wait ends in frame 2 and the outer routine goes on within that same frame, giving
  // 100 + 2 and 200 + 2.
  EXPECT_EQ(host->marks, (std::vector<int>{102, 202}));
}

TEST_F(FrameTest, HandDrivenRoutineIgnoresTheClock) {
  int steps = 0;
  // The captures live in the lambda object and not in the routine's frame, so `make` must stay
  // alive until the last Resume.
  auto make = [&]() -> Routine {
    ++steps;
    co_await Wait::Seconds(1000.0f);
    ++steps;
    co_await Wait::Seconds(1000.0f);
    ++steps;
  };
  Routine r = make();
  // The body has not begun yet: the first Resume runs it to the first wait, the second to the next
  // wait, and the third to its end, which is when Resume returns true.
  EXPECT_FALSE(r.Resume());
  EXPECT_FALSE(r.Resume());
  EXPECT_TRUE(r.Resume());
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(r.done());
}

class Invoker : public MonoBehaviour {
 public:
  // Runs inside AddComponent, so the names are known before a test's first Invoke.
  void Awake() override {
    RegisterInvokable("Explode", [this] { explodes.push_back(Time::frameCount()); });
    RegisterInvokable("Tick", [this] { ticks.push_back(Time::frameCount()); });
  }
  std::vector<int> explodes, ticks;
};

TEST_F(FrameTest, InvokeAndRepeatingFireOnTheRightFrames) {
  auto* c = GameObject::Create("i")->AddComponent<Invoker>();
  c->Invoke("Explode", 0.1f);               // time 0.1 is the start of frame 5 at 0.02 s
  c->InvokeRepeating("Tick", 0.04f, 0.06f);  // frames 2, 5, 8, 11
  Step(12, 0.02f);
  EXPECT_EQ(c->explodes, (std::vector<int>{5}));
  EXPECT_EQ(c->ticks, (std::vector<int>{2, 5, 8, 11}));
  EXPECT_TRUE(c->IsInvoking("Tick"));
  // A single call is no longer pending once it has fired, while a repeating one stays pending
  // until cancelled.
  EXPECT_FALSE(c->IsInvoking("Explode"));
}

TEST_F(FrameTest, CancelInvokeByNameLeavesTheOthers) {
  auto* c = GameObject::Create("i")->AddComponent<Invoker>();
  c->Invoke("Explode", 0.1f);
  c->InvokeRepeating("Tick", 0.0f, 0.02f);
  Step(2, 0.02f);
  // "Explode" is due in frame 5 and only frames 0 and 1 have run, so it is still pending here.
  c->CancelInvoke("Explode");
  EXPECT_FALSE(c->IsInvoking("Explode"));
  EXPECT_TRUE(c->IsInvoking("Tick"));
  Step(10, 0.02f);
  EXPECT_TRUE(c->explodes.empty());
  // One tick per frame: 2 before the cancel and 10 after it.
  EXPECT_EQ(c->ticks.size(), 12u);
  c->CancelInvoke();
  Step(3, 0.02f);
  EXPECT_EQ(c->ticks.size(), 12u);
  EXPECT_FALSE(c->IsInvoking());
}

// A delayed call follows its owner's destroy mark and its object's activity as they change, even
// within the pass that makes the calls.
TEST_F(FrameTest, DelayedCallsFollowTheOwnersDestroyMarkAndActivity) {
  struct Case {
    const char* name;
    std::vector<int> ticks;  // the frames "Tick" ran in, over frames 0 to 5 of 0.02 s
  };
  const Case cases[] = {
      {"runs", {0, 1, 2, 3, 4, 5}},
      {"destroyed by an earlier call of the pass", {0, 1}},
      {"asked for after Destroy", {}},
      {"object inactive for two frames", {0, 3, 4, 5}},
      {"child of a destroyed object moved to another parent", {0, 1}},
  };
  for (const Case& k : cases) {
    // Each case expects frames counted from 0, so the engine starts afresh for each.
    Engine::Reset();
    const std::string what = k.name;
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("i");
    go->transform()->SetParent(parent->transform());
    auto* killer = GameObject::Create("killer")->AddComponent<Invoker>();
    auto* c = go->AddComponent<Invoker>();
    // Recorded outside the component, which may be gone by the end.
    std::vector<int> ticks;
    c->RegisterInvokable("Tick", [&ticks] { ticks.push_back(Time::frameCount()); });
    // Asked for first, so it runs first in the pass of frame 2.
    killer->RegisterInvokable("Kill", [c, parent, go, what] {
      if (what == "destroyed by an earlier call of the pass") Object::Destroy(c);
      if (what == "child of a destroyed object moved to another parent") {
        // The destroy mark reaches the child at once, so taking it out of the parent afterwards
        // does not save it, and its "Tick" due later in this pass is dropped.
        Object::Destroy(parent);
        go->transform()->SetParent(nullptr);
      }
    });
    killer->Invoke("Kill", 0.04f);
    // The component still exists until the end of the frame, yet a call asked for now is not made
    // even in frame 0.
    if (what == "asked for after Destroy") Object::Destroy(c);
    c->InvokeRepeating("Tick", 0.0f, 0.02f);
    for (int f = 0; f < 6; ++f) {
      // Inactive in frames 1 and 2. The missed calls are not made up for, but the repetition goes
      // on in frame 3, unlike a routine, which deactivation ends.
      if (what == "object inactive for two frames") go->SetActive(f < 1 || f > 2);
      Step(1, 0.02f);
    }
    EXPECT_EQ(ticks, k.ticks) << k.name;
  }
}

TEST_F(FrameTest, DestroyWithDelayWaitsScaledTime) {
  GameObject* go = GameObject::Create("late");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.1f);
  // Frames 0 to 4 start at 0 to 0.08 s, before the delay is over; frame 5 starts at 0.1 s and the
  // object is gone after it.
  Step(5, 0.02f);
  EXPECT_TRUE(ref);
  Step(1, 0.02f);
  EXPECT_FALSE(ref);
}

// Each guard of the frame catches whatever is thrown, a std::exception or not, logs it with what
// ran and on what, and the frame goes on: the next frame still runs everything else.
namespace guards {

// Does not derive from std::exception, so a handler for that type misses it and there is no what()
// text to log.
struct NotAnException {};

class Throwing : public MonoBehaviour {
 public:
  bool throwStd = false;
  int updates = 0;
  void Awake() override {
    RegisterInvokable("Blow", [this] { Throw(); });
    // Cancels itself, then throws: the log still names it.
    RegisterInvokable("Fizzle", [this] {
      CancelInvoke("Fizzle");
      Throw();
    });
  }
  void Update() override { ++updates; }
  void Throw() {
    if (throwStd) throw std::runtime_error("std boom");
    throw NotAnException{};
  }
  Routine Blowing() {
    // Without this wait the throw would come from StartRoutine, which runs the body to its first
    // wait, and not from a frame.
    co_await Wait::Frames(1);
    Throw();
  }
};

class ThrowingSystem : public EngineSystem {
 public:
  bool throwStd = false;
  void Render() override {
    if (throwStd) throw std::runtime_error("std boom");
    throw NotAnException{};
  }
};

// The test arms its source by comparing `name`; a name that matches none arms nothing, and the log
// expectations then fail.
struct GuardCase {
  const char* name;
  bool throwStd;
  const char* logged;  // what the log names as the source
};

// EngineTest already brings the googletest base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class FrameGuardTest : public test::EngineTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(FrameGuardTest, RoutinesDelayedCallsSystemsAndMainThreadCallbacksCatchEverything) {
  const GuardCase& k = GetParam();
  auto* t = GameObject::Create("thrower")->AddComponent<Throwing>();
  t->throwStd = k.throwStd;
  ThrowingSystem system;
  system.throwStd = k.throwStd;
  std::string what = k.name;
  if (what == "routine") t->StartRoutine(t->Blowing());
  if (what == "invoke") t->Invoke("Blow", 0.0f);
  if (what == "invoke repeating") t->InvokeRepeating("Blow", 0.0f, 1.0f);
  if (what == "invoke cancelled") t->InvokeRepeating("Fizzle", 0.0f, 1.0f);
  if (what == "system") Engine::AddSystem(&system);
  if (what == "main thread") MainThread::Post([t] { t->Throw(); }, 0);
  LogCapture log;
  Log::SetEcho(false);
  Step(3);
  Log::SetEcho(true);
  // The system is a local whose address the engine was given, so it has to be taken out before the
  // test returns.
  Engine::RemoveSystem(&system);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, k.logged)) << k.name;
  EXPECT_TRUE(log.Contains(LogLevel::Exception, k.throwStd ? "std boom" : "unknown exception")) << k.name;
  EXPECT_EQ(t->updates, 3) << "the frames went on";
}

INSTANTIATE_TEST_SUITE_P(
    Guards, FrameGuardTest,
    ::testing::Values(GuardCase{"routine", false, "routine on 'thrower'"}, GuardCase{"routine", true, "routine on 'thrower'"},
                      GuardCase{"invoke", false, "invoked 'Blow' on 'thrower'"},
                      GuardCase{"invoke", true, "invoked 'Blow' on 'thrower'"},
                      GuardCase{"invoke repeating", true, "invoked 'Blow' on 'thrower'"},
                      GuardCase{"invoke cancelled", false, "invoked 'Fizzle' on 'thrower'"},
                      GuardCase{"system", false, "engine system ThrowingSystem"},
                      GuardCase{"system", true, "engine system ThrowingSystem"},
                      GuardCase{"main thread", false, "main-thread callback"},
                      GuardCase{"main thread", true, "main-thread callback"}),
    [](const ::testing::TestParamInfo<GuardCase>& info) {
      // googletest wants unique names without spaces: the suffix tells apart cases that share a
      // name, and "invoke repeating" with a std::exception becomes "invokerepeatingStd".
      std::string n = std::string(info.param.name) + (info.param.throwStd ? "Std" : "Other");
      n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
      return n;
    });

}  // namespace guards

}  // namespace
}  // namespace fp
