// The order of everything a frame calls back: component callbacks by phase, routines by the order
// they were started (whatever they wait for), delayed calls by the order they were asked for, and
// destruction at the end of the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

std::vector<std::string> g_log;

void Note(const std::string& what) { g_log.push_back(std::to_string(Time::frameCount()) + " " + what); }

class Actor : public MonoBehaviour {
 public:
  explicit Actor(std::string name) : name_(std::move(name)) {}
  void Awake() override {
    RegisterInvokable("Tick", [this] { Note(name_ + ".Tick"); });
    RegisterInvokable("Once", [this] { Note(name_ + ".Once"); });
  }
  void FixedUpdate() override { Note(name_ + ".FixedUpdate"); }
  void Update() override { Note(name_ + ".Update"); }
  void LateUpdate() override { Note(name_ + ".LateUpdate"); }
  void OnDestroy() override { Note(name_ + ".OnDestroy"); }

  Routine EveryFrame() {
    for (int i = 0; i < 3; ++i) {
      Note(name_ + ".every");
      co_await Wait::NextFrame();
    }
  }
  Routine Timed(float s) {
    co_await Wait::Seconds(s);
    Note(name_ + ".timed");
    co_await Wait::FixedUpdate();
    Note(name_ + ".fixed");
    co_await Wait::EndOfFrame();
    Note(name_ + ".end");
    co_await Wait::Frames(2);
    Note(name_ + ".frames");
  }
  Routine Nested() {
    co_await Inner();
    Note(name_ + ".outer");
  }
  Routine Inner() {
    co_await Wait::Realtime(0.02f);
    Note(name_ + ".inner");
  }
  Routine Starter(Actor* other) {
    co_await Wait::Seconds(0.02f);
    Note(name_ + ".starts");
    // Started during the pass: runs to its first wait now, resumes in a later pass.
    other->StartRoutine(other->EveryFrame());
    co_await Wait::NextFrame();
    Note(name_ + ".after");
  }
  // Stops a routine started after it, in the pass where both come due.
  Routine Stopper(Actor* other, const RoutineHandle* victim) {
    co_await Wait::Seconds(0.04f);
    Note(name_ + ".stops");
    other->StopRoutine(*victim);
  }
  Routine Victim() {
    co_await Wait::Seconds(0.04f);
    Note(name_ + ".victim");
  }
  std::string name_;
};

using FrameOrderTest = test::EngineTest;

TEST_F(FrameOrderTest, CallbacksRoutinesAndDelayedCallsKeepTheirOrderWithinAFrame) {
  g_log.clear();
  auto* a = GameObject::Create("a")->AddComponent<Actor>("a");
  auto* b = GameObject::Create("b")->AddComponent<Actor>("b");
  auto* c = GameObject::Create("c")->AddComponent<Actor>("c");
  // Started in this order: the timed ones come due in the same pass as the polled ones and must
  // still run in start order, not component order.
  c->StartRoutine(c->Timed(0.02f));
  a->StartRoutine(a->EveryFrame());
  b->StartRoutine(b->Nested());
  a->StartRoutine(a->Starter(c));
  RoutineHandle victim;
  a->StartRoutine(a->Stopper(b, &victim));
  victim = b->StartRoutine(b->Victim());
  c->Invoke("Once", 0.04f);
  b->Invoke("Once", 0.04f);
  a->InvokeRepeating("Tick", 0.02f, 0.02f);
  Step(1, 0.02f);
  g_log.clear();
  Step(3, 0.02f);
  Object::Destroy(b->gameObject());
  c->Invoke("Once", 0.0f);
  Step(2, 0.02f);
  const std::vector<std::string> expected = {
      "1 a.FixedUpdate", "1 b.FixedUpdate", "1 c.FixedUpdate",
      "1 a.Update", "1 b.Update", "1 c.Update",
      "1 c.timed", "1 a.every", "1 b.inner", "1 b.outer", "1 a.starts", "1 c.every",
      "1 a.Tick",
      "1 a.LateUpdate", "1 b.LateUpdate", "1 c.LateUpdate",
      "2 a.FixedUpdate", "2 b.FixedUpdate", "2 c.FixedUpdate", "2 c.fixed",
      "2 a.Update", "2 b.Update", "2 c.Update",
      "2 a.every", "2 a.after", "2 a.stops", "2 c.every",
      "2 c.Once", "2 b.Once", "2 a.Tick",
      "2 a.LateUpdate", "2 b.LateUpdate", "2 c.LateUpdate",
      "2 c.end",
      "3 a.FixedUpdate", "3 b.FixedUpdate", "3 c.FixedUpdate",
      "3 a.Update", "3 b.Update", "3 c.Update",
      "3 c.every",
      "3 a.Tick",
      "3 a.LateUpdate", "3 b.LateUpdate", "3 c.LateUpdate",
      "4 a.FixedUpdate", "4 c.FixedUpdate",
      "4 a.Update", "4 c.Update",
      "4 c.frames",
      "4 a.Tick", "4 c.Once",
      "4 a.LateUpdate", "4 c.LateUpdate",
      "4 b.OnDestroy",
      "5 a.FixedUpdate", "5 c.FixedUpdate",
      "5 a.Update", "5 c.Update",
      "5 a.Tick",
      "5 a.LateUpdate", "5 c.LateUpdate",
  };
  EXPECT_EQ(g_log, expected);
}

class Counts : public MonoBehaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};
// Redeclares nothing: the frame loop must still find the override it inherits.
class InheritsCounts : public Counts {};

TEST_F(FrameOrderTest, InheritedCopiedAndHandMadeComponentsStillGetTheirCallbacks) {
  auto* inherited = GameObject::Create("inherited")->AddComponent<InheritsCounts>();
  auto* copy = Instantiate(inherited->gameObject())->GetComponent<InheritsCounts>();
  ASSERT_NE(copy, nullptr);
  // Made without AddComponent<T>: nothing is known of its class, so it gets every callback.
  auto* handMade = static_cast<Counts*>(GameObject::Create("hand")->AddComponentInstance(std::make_unique<Counts>()));
  Step(3);
  EXPECT_EQ(inherited->updates, 3);
  EXPECT_EQ(copy->updates, 3);
  EXPECT_EQ(handMade->updates, 3);
}

}  // namespace
}  // namespace fp
