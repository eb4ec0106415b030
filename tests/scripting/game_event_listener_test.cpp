// Script listeners on the game events: order, duplicates, consumption, the call-stack limit,
// CurrentEvent and the cleaning of listeners whose behaviour went.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/log.h"
#include "scripting_fixture.h"
#include "scripting/proxies/scripting_layer_proxies.h"
#include "core/script_event.h"
#include "scripting/vornscript_events.h"

namespace fp::test {
namespace {

// Registers script listeners on the game events and raises those events from C++, checking what
// the listeners saw and what the raiser gets back. Most scripts subscribe in `awake`, so creating
// the behaviour is what adds the listeners, and the event must be invoked after that. Results come
// back through the fixture's script log, which is cleared before each test, or through globals in
// environment 7.
class GameEventListeners : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    ClearScriptLog();
  }
};

TEST_F(GameEventListeners, ListenersRunInOrderAndSeeConsumption) {
  AddTextAsset("Listener", R"(
    behaviour("Listener")
    function Listener:awake()
      GameEvents.onMatchEnd:AddListener(self, "first", "one")
      GameEvents.onMatchEnd:AddListener(self, "first", "two")   -- a duplicate: the first data stays
      GameEvents.onMatchEnd:AddListener(self, "Second")
    end
    function Listener:first(team)
      table.insert(log, "first " .. tostring(team) .. " " .. tostring(CurrentEvent.listenerData))
      CurrentEvent.Consume()
    end
    function Listener:Second(team)
      table.insert(log, "second " .. tostring(CurrentEvent.isConsumed))
    end
  )");
  // Creating the behaviour runs `awake`, so the three `AddListener` calls have been made by the
  // time the count is checked.
  ScriptedBehaviour* b = Behaviour("Listener");
  ASSERT_TRUE(b->isInitialized());
  VornscriptEvents& events = VornscriptManager::events();
  // Three calls leave two entries, because the same behaviour with the same method name counts as
  // one listener even when its data differs.
  EXPECT_EQ(events.onMatchEnd.scriptListeners().size(), 2u);
  EXPECT_TRUE(events.onMatchEnd.Invoke(1));  // the raiser sees the consumption
  // Consuming the event does not stop the round: the second listener still runs and reads
  // `isConsumed` as true. The log also shows "one", the data of the first registration.
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"first 1 one", "second true"}));
}

TEST_F(GameEventListeners, GameEventsIsTheLiveSetWithOneProxyPerEvent) {
  EngineWithEvents();
  // The identity checks matter because scripts compare events with `==`; a new proxy for each
  // access would make the second result false.
  auto values = Engine().lua().Run(R"(
    return GameEvents == GameEvents, GameEvents.onActorDied == GameEvents.onActorDied,
           GameEvents.onActorDied == GameEvents.onActorSpawn, tostring(GameEvents.onMatchEnd)
  )", "identity");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_TRUE(values[0].IsTruthy());
  EXPECT_TRUE(values[1].IsTruthy());
  EXPECT_FALSE(values[2].IsTruthy());
  EXPECT_EQ(values[3].ToString(), "onMatchEnd");
}

TEST_F(GameEventListeners, AHeldEventThatWentEndsTheCallWithAMessage) {
  EngineWithEvents();
  auto event = std::make_unique<ScriptEvent<int>>("onOwnEvent");
  // The proxy does not own the event, so the script global still exists after the `reset` below
  // has destroyed it.
  Engine().lua().SetGlobal("held", Engine().CreateScriptValue(ScriptEventProxy::New(event.get())));
  event.reset();
  // The empty table would be refused as a listener too, so the message checked below also shows
  // that the event is tested before its arguments.
  LuaCallResult r = Engine().lua().TryRun("held:AddListener({}, 'x')", "held");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("the ScriptEvent has been destroyed"), std::string::npos);
}

TEST_F(GameEventListeners, MissingMethodsAndStrangersAreRefused) {
  AddTextAsset("Adder", R"(
    behaviour("Adder")
    function Adder:awake()
      ok1, err1 = pcall(function() GameEvents.onActorDied:AddListener(self, "nothing") end)
      ok2, err2 = pcall(function() GameEvents.onActorDied:AddListener(42, "awake") end)
      ok3, err3 = pcall(function() GameEvents.onActorDied:AddListener({}, "awake") end)
      ok4, err4 = pcall(function() return CurrentEvent.isConsumed end)
    end
  )");
  // Each `pcall` in `awake` catches its own error, so all four cases run in one pass and leave
  // their messages in globals.
  Behaviour("Adder");
  LuaValue env = Engine().GetOrCreateEnvironment(7);
  EXPECT_NE(env.RawGet("err1").ToString().find("cannot find method 'nothing'"), std::string::npos);
  // 42 is not a table at all, while the `{}` of the third case is one but belongs to no behaviour;
  // the two get different messages.
  EXPECT_NE(env.RawGet("err2").ToString().find("expected a table"), std::string::npos);
  EXPECT_NE(env.RawGet("err3").ToString().find("cannot find associated ScriptedBehaviour"), std::string::npos);
  // `awake` runs outside any event invocation, so there is no current event to read.
  EXPECT_NE(env.RawGet("err4").ToString().find("The ScriptEvent callstack is empty"), std::string::npos);
}

TEST_F(GameEventListeners, OneHundredAndOneNestedInvocationsRunTheNextIsRefused) {
  AddTextAsset("Loop", R"(
    behaviour("Loop")
    depth = 0
    function Loop:awake() GameEvents.onSquadCreated:AddListener(self, "again") end
    function Loop:again(squad) depth = depth + 1 end
  )");
  ScriptedBehaviour* b = Behaviour("Loop");
  ASSERT_TRUE(b->isInitialized());
  // Scripts cannot raise game events themselves; the host recursion stands in for a feedback loop.
  int depth = 0;
  VornscriptEvents& events = VornscriptManager::events();
  // Each run raises the same event again before returning, so the calls nest instead of following
  // one another; only the stack limit ends the recursion.
  events.onSquadCreated.AddListener([&](Squad* s) {
    ++depth;
    events.onSquadCreated.Invoke(s);
  });
  LogCapture log;
  events.onSquadCreated.Invoke(nullptr);
  // The outer call is the first invocation and each listener run starts the next, so the 101st run
  // raises a 102nd, which is refused before any listener is called.
  EXPECT_EQ(depth, 101);
  // The script's own counter agrees: the script listener ran once for each accepted invocation and
  // not for the refused one.
  EXPECT_EQ(Engine().GetOrCreateEnvironment(7).RawGet("depth").As<int>(), 101);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Lua Error: Event Call Stack is full, escaping event callback. If you see this message, one or "
                           "more scripts generated an event feedback loop."));
  // Every accepted invocation must take its entry off again, the refused one included in the
  // unwinding; leftovers would use up the limit for later events.
  EXPECT_TRUE(ScriptEventBase::CallStack().empty());
}

TEST_F(GameEventListeners, ListenersOfADestroyedBehaviourStopAndAreCleaned) {
  AddTextAsset("Gone", R"(
    behaviour("Gone")
    function Gone:awake() GameEvents.onActorSpawn:AddListener(self, "spawned") end
    function Gone:spawned(actor) table.insert(log, "spawned") end
  )");
  ScriptedBehaviour* b = Behaviour("Gone");
  VornscriptEvents& events = VornscriptManager::events();
  events.onActorSpawn.Invoke(nullptr);
  Object::Destroy(b->gameObject());
  events.onActorSpawn.Invoke(nullptr);  // destroyed this frame: not called again
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"spawned"}));
  // Lets the frame end so that the destruction completes before the listeners are collected.
  Step(1);
  events.CollectGarbage();
  EXPECT_TRUE(events.onActorSpawn.scriptListeners().empty());
}

TEST_F(GameEventListeners, AFailingListenerIsReportedOnceWithItsLineAndTheNextRuns) {
  AddTextAsset("Faulty", R"(
    behaviour("Faulty")
    function Faulty:awake()
      GameEvents.onExplosion:AddListener(self, "boom")
      GameEvents.onExplosion:AddListener(self, "after")
    end
    function Faulty:boom(position, range, source)
      local x = nil
      return x.field
    end
    function Faulty:after(position, range, source)
      table.insert(log, tostring(range) .. " " .. tostring(source))
    end
  )");
  Behaviour("Faulty");
  LogCapture log;
  // A listener that fails does not count as consuming the event, so the raiser gets false.
  EXPECT_FALSE(VornscriptManager::events().onExplosion.Invoke(Vector3(1, 2, 3), 12.5f, nullptr));
  // The second listener ran despite the error in the first, and the null source reached it as nil.
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"12.5 nil"}));
  // The 9 is the line of `return x.field`, counting the empty first line after the opening of the
  // raw string; adding or removing script lines above it changes this number.
  EXPECT_EQ(CountErrors(log, "Lua Error: Faulty:9:"), 1);
}

}  // namespace
}  // namespace fp::test
