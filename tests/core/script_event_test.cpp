/*
 * Raises script events and checks what their listeners, the console and the log see. An event
 * keeps a consumed flag that a listener sets during a raise and the raiser reads from Invoke or
 * isConsumed; an exception in a listener ends up as a console line and a logged error. The later
 * tests cover the shared event set, the wrapping of engine events into script events, and the
 * removal of scripted behaviours. The fixture puts a ScriptConsole in place first, since several
 * tests read its lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/log.h"
#include "core/script_event.h"
#include "scripting/script_console.h"
#include "scripting/script_event_manager.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class ScriptEventTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    console = GameObject::Create("console")->AddComponent<ScriptConsole>();
  }
  // Belongs to the GameObject made in SetUp; the fixture just points at it and does not free it.
  ScriptConsole* console = nullptr;
};

TEST_F(ScriptEventTest, ConsumedFlagFollowsTheLastRaise) {
  ScriptEvent<int> onMatchEnd("onMatchEnd");
  int seen = 0;
  bool consume = true;
  // Captures by reference, so the loop below can switch consuming on and off without adding a
  // listener again.
  onMatchEnd.AddListener([&](int team) {
    seen += team;
    if (consume) onMatchEnd.Consume();
  });
  onMatchEnd.AddListener([&](int) { ++seen; });  // later listeners still run after a consume

  struct Case {
    bool consume;
    bool wantConsumed;
  };
  // The order true, false, true shows that a raise clears the flag left by the one before. With
  // Invoke(1) the first listener adds 1 and the second adds 1, so seen is 2 whether or not the
  // event was consumed.
  for (Case c : {Case{true, true}, Case{false, false}, Case{true, true}}) {
    consume = c.consume;
    seen = 0;
    EXPECT_EQ(onMatchEnd.Invoke(1), c.wantConsumed);
    EXPECT_EQ(onMatchEnd.isConsumed, c.wantConsumed);
    EXPECT_EQ(seen, 2);
  }
}

TEST_F(ScriptEventTest, ThrowingListenerIsReportedToTheConsoleAndOthersStillRun) {
  LogCapture log;
  ScriptEvent<Actor*> onActorSpawn("onActorSpawn");
  int calls = 0;
  onActorSpawn.AddListener([&](Actor*) { ++calls; });
  onActorSpawn.AddListener([](Actor*) { throw std::runtime_error("attempt to index a nil value"); });
  // Throws something that is not a std::exception, so a handler for that type alone would let it
  // escape from Invoke.
  onActorSpawn.AddListener([](Actor*) { throw 42; });
  onActorSpawn.AddListener([&](Actor*) {
    ++calls;
    onActorSpawn.Consume();
  });
  EXPECT_TRUE(onActorSpawn.Invoke(nullptr));
  // The first and the last listener count; the two between them throw. Reaching 2, with the raise
  // consumed, proves that the last one ran after both failures.
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(console->lines().size(), 2u);
  EXPECT_NE(console->lines()[0].find("attempt to index a nil value"), std::string::npos);
  EXPECT_NE(console->lines()[0].find("onActorSpawn"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Lua Error: Listener of onActorSpawn: attempt to index a nil value"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(ScriptEventTest, ListenersAddedDuringARaiseRunFromTheNextRaise) {
  ScriptEvent<> e("e");
  int late = 0;
  // The first raise adds one counting listener, which does not run yet. The second raise runs it
  // once and adds another that has to wait, so late is 1 and not 2.
  e.AddListener([&] { e.AddListener([&] { ++late; }); });
  e.Invoke();
  EXPECT_EQ(late, 0);
  e.Invoke();
  EXPECT_EQ(late, 1);
}

TEST_F(ScriptEventTest, ConsoleFormatsItsArguments) {
  LogCapture log;
  // Two arguments fill {0} and {1}; {2} has none and stays in the text as written.
  ScriptConsole::LogInfo("{0} shot {1} times, {2}", "player", 3);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Lua: player shot 3 times, {2}"));
  ASSERT_EQ(console->lines().size(), 1u);
  EXPECT_EQ(console->lines()[0], " player shot 3 times, {2}");
}

TEST_F(ScriptEventTest, GlobalEventsExistAndForwardEngineEvents) {
  bool ended = false;
  VornscriptManager::events().onMatchEnd.AddListener([&](int) { ended = true; });
  VornscriptManager::events().onMatchEnd.Invoke(0);
  EXPECT_TRUE(ended);
  // Also drops the listener above, which refers to a local of this test and must not stay in the
  // shared event set after it.
  VornscriptManager::ResetEvents();
  EXPECT_EQ(VornscriptManager::events().onMatchEnd.listenerCount(), 0);

  struct Weapon : MonoBehaviour {
    Event<> onFire;
  };
  GameObject* go = GameObject::Create("rifle");
  Weapon* w = go->AddComponent<Weapon>();
  ScriptEvent<>* wrapped = ScriptEventManager::WrapEngineEvent(w, w->onFire);
  EXPECT_EQ(ScriptEventManager::WrapEngineEvent(w, w->onFire), wrapped);  // cached, hooked once
  EXPECT_EQ(w->onFire.listenerCount(), 1);
  wrapped->AddListener([&] { wrapped->Consume(); });
  w->onFire.Invoke();
  EXPECT_TRUE(wrapped->isConsumed);
  // The cast gives the null pointer a component type, so the call can be resolved; a null owner is
  // refused with an exception.
  EXPECT_THROW(ScriptEventManager::WrapEngineEvent(static_cast<Component*>(nullptr), w->onFire), std::invalid_argument);
  ScriptEventManager::Clear();
  w->onFire.Invoke();  // the forwarding listener is harmless once the cache is gone

}

TEST_F(ScriptEventTest, DestroyAllRemovesScriptedBehavioursUnderTheObject) {
  GameObject* root = GameObject::Create("weapon");
  GameObject* child = GameObject::Create("part");
  child->transform()->SetParent(root->transform());
  root->AddComponent<ScriptedBehaviour>();
  child->AddComponent<ScriptedBehaviour>();
  // An inactive child must be covered as well. The true passed to the search below includes
  // inactive objects, so a behaviour left on the child would be found.
  child->SetActive(false);
  ScriptedBehaviour::DestroyAll(root);
  Step();
  EXPECT_TRUE(root->GetComponentsInChildren<ScriptedBehaviour>(true).empty());
  // A null root has to be accepted without effect.
  ScriptedBehaviour::DestroyAll(nullptr);
}

}  // namespace
}  // namespace fp
