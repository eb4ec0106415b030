// Scripted behaviours: the class instance, its fields and targets, the lifecycle calls, name
// variants, coroutines, reloads and value monitors.
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "scripting/lua_class.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// Drives scripted behaviours through engine frames and checks what their Lua side saw. A test adds
// a script as a text asset, attaches it with Behaviour, which creates the instance and runs its
// awake and enable calls, and then advances frames with Step, where start and the updates follow.
// The scripts append to a shared Lua table named log, and ScriptLog returns its entries in order,
// so one comparison covers both which calls were made and their sequence. Errors are read from a
// LogCapture, which has to exist before the step that causes them.
class Behaviours : public ScriptingTest {
 protected:
  // The base set-up comes first because the script log can only be cleared once the fixture is
  // ready.
  void SetUp() override {
    ScriptingTest::SetUp();
    ClearScriptLog();
  }
};

TEST_F(Behaviours, NameVariantsInOrder) {
  // The order is upper camel case, lower camel case, the name as given, then the given name with a
  // capital first letter. Duplicates stay in the list, so "update" still yields four entries. A
  // leading underscore is kept and leaves no first letter to change, so in the last example the
  // entries come in equal pairs.
  EXPECT_EQ(LuaClass::NameCandidates("on_actor_died"),
            (std::vector<std::string>{"OnActorDied", "onActorDied", "on_actor_died", "On_actor_died"}));
  EXPECT_EQ(LuaClass::NameCandidates("update"), (std::vector<std::string>{"Update", "update", "update", "Update"}));
  EXPECT_EQ(LuaClass::NameCandidates("_private_x"),
            (std::vector<std::string>{"_privateX", "_privateX", "_private_x", "_private_x"}));
}

TEST_F(Behaviours, ClassNamedAfterTheAssetGetsItsFieldsAndTheLifecycleInOrder) {
  AddTextAsset("Walker", R"(
    behaviour("Walker")
    function Walker:Awake()   -- only the capitalised camel-case name: still found
      table.insert(log, "awake " .. self.gameObject.name .. " " .. tostring(self.transform == self.gameObject.transform))
      table.insert(log, "targets " .. tostring(self.targets.door ~= nil) .. " " .. tostring(self.targets[""] == nil))
      table.insert(log, "script " .. tostring(self.script.self == self))
    end
    function Walker:onEnable() table.insert(log, "enable") end
    function Walker:start() table.insert(log, "start") end
    function Walker:update() table.insert(log, "update") end
    function Walker:LateUpdate() table.insert(log, "late") end
    function Walker:on_disable() table.insert(log, "disable") end
  )");
  GameObject* door = GameObject::Create("Door");
  GameObject* gone = GameObject::Create("Gone");
  // Of these four only "door" may reach the script: an empty name, a null object and an object
  // destroyed before the behaviour is created are all left out of the targets table.
  std::vector<NamedTarget> targets{{"door", door}, {"", door}, {"missing", nullptr}, {"gone", gone}};
  Object::DestroyImmediate(gone);
  ScriptedBehaviour* b = Behaviour("Walker", "", nullptr, targets);
  ASSERT_TRUE(b->isInitialized());
  EXPECT_EQ(b->ClassName(), "Walker");
  LuaValue t = b->GetSelf().RawGet("targets");
  EXPECT_FALSE(t.RawGet("door").IsNil());
  EXPECT_TRUE(t.RawGet("missing").IsNil());
  EXPECT_TRUE(t.RawGet("gone").IsNil());
  // Awake and enable were already logged when the behaviour was created. This one frame adds
  // start, update and late, and switching the object off adds disable. The methods are spelled in
  // different styles on purpose, so each is found through a different name variant.
  Step(1);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"awake Walker object true", "targets true true", "script true", "enable",
                                                   "start", "update", "late", "disable"}));
}

TEST_F(Behaviours, InstantiationThroughNewOrCallAndItsFourErrors) {
  AddTextAsset("Classes", R"(
    ViaCall = setmetatable({}, { __call = function(c) return { made = "call" } end })
    ViaNew = setmetatable({ new = function(c) return { made = "new" } end }, {})
    NotATable = 5
    NoMeta = {}
    NoCtor = setmetatable({}, {})
  )");
  // The error cases follow the checks in turn: the name exists, it is a table, it has a metatable,
  // and there is a new or __call function. ViaNew carries an empty metatable because a class
  // without one is refused.
  struct Case {
    const char* cls;
    const char* made;   // the instance's "made" field, or null when it is not instantiated
    const char* error;  // the logged error
  } cases[] = {
      {"ViaCall", "call", nullptr},
      {"ViaNew", "new", nullptr},
      {"Missing", nullptr, "Unable to instantiate class 'Missing': no such table exists"},
      {"NotATable", nullptr, "Unable to instantiate class 'NotATable': class is not a table"},
      {"NoMeta", nullptr, "Unable to instantiate class 'NoMeta': no metatable"},
      {"NoCtor", nullptr, "Unable to instantiate class 'NoCtor': no new/__call function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // A fresh capture per case makes sure the error found belongs to this class and not to an
    // earlier one.
    LogCapture log;
    ScriptedBehaviour* b = Behaviour("Classes", c.cls);
    if (c.made) {
      ASSERT_TRUE(b->luaClass());
      EXPECT_EQ(b->GetSelf().RawGet("made").ToString(), c.made);
    } else {
      EXPECT_FALSE(b->luaClass());
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
      Step(1);  // a behaviour without an instance calls nothing and stays
      EXPECT_FALSE(b->IsPendingDestroy());
    }
  }
}

TEST_F(Behaviours, TwoBehavioursShareTheSourceButNotTheInstance) {
  AddTextAsset("Counter", R"(
    behaviour("Counter")
    loads = (loads or 0) + 1
    function Counter:awake() self.n = loads end
  )");
  LogCapture log;
  ScriptedBehaviour* a = Behaviour("Counter");
  ScriptedBehaviour* b = Behaviour("Counter");
  EXPECT_FALSE(a->GetSelf() == b->GetSelf());
  // The source runs once, so loads is 1 for both instances; a second run would have made it 2
  // here.
  EXPECT_EQ(b->GetSelf().RawGet("n").As<int>(), 1);
  int loading = 0;
  for (const LogEntry& e : log.Entries()) loading += e.message.find("Loading script: Counter") != std::string::npos;
  EXPECT_EQ(loading, 1);
}

TEST_F(Behaviours, CoroutinesWaitScaledSecondsAndStopOnAnUnknownWait) {
  AddTextAsset("Waiter", R"(
    behaviour("Waiter")
    function Waiter:start()
      self.script:StartCoroutine("run")
      self.script:StartCoroutine(function() coroutine.yield(5) table.insert(log, "never") end)
      ok, err = pcall(function() self.script:StartCoroutine("nope") end)
      ok2, err2 = pcall(function() self.script:StartCoroutine(7) end)
    end
    function Waiter:run()
      table.insert(log, "began " .. tostring(self == Waiter_instance))
      coroutine.yield(WaitForSeconds(2))
      table.insert(log, "waited")
    end
  )");
  ScriptedBehaviour* b = Behaviour("Waiter");
  // This must come after the instance exists and before the first step, because start launches the
  // coroutine, which compares its self with this global. Scripts added by the fixture run in the
  // environment of bundle 7.
  Engine().GetOrCreateEnvironment(7).RawSet("Waiter_instance", b->GetSelf());
  LogCapture log;
  // Both coroutines run up to their first yield within this step. The one that yields 5 hands back
  // something that is not a known wait, so it is stopped with one error and "never" is not logged.
  Step(1, 0.5f);
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"began true"}));
  EXPECT_TRUE(CountErrors(log, " (in coroutine)") == 1);
  LuaValue env = Engine().GetOrCreateEnvironment(7);
  // StartCoroutine raises a Lua error for a bad argument, so the script can catch it with pcall.
  // The messages were assigned without local and can therefore be read from the environment.
  EXPECT_NE(env.RawGet("err").ToString().find("no function named 'nope'"), std::string::npos);
  EXPECT_NE(env.RawGet("err2").ToString().find("expected a function"), std::string::npos);
  Time::SetTimeScale(0.0f);  // paused: the wait does not run down
  // Ten steps of 0.5 would be 5 seconds, more than the 2 being waited for, but at time scale 0
  // none of it counts.
  Step(10, 0.5f);
  EXPECT_EQ(ScriptLog().size(), 1u);
  Time::SetTimeScale(1.0f);
  // Four steps of 0.5 at normal scale supply the full 2 seconds.
  Step(4, 0.5f);
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"began true", "waited"}));
  EXPECT_FLOAT_EQ(Engine().lua().Run("return WaitForSeconds(0.5).seconds", "w").at(0).As<float>(), 0.5f);
}

TEST_F(Behaviours, ReloadReResolvesMethodsWithoutCallingAwakeAgain) {
  std::string path = dataDir() + "/Reloaded.txt";
  auto write = [&](const std::string& text) { std::ofstream(path) << text; };
  write(R"(
    behaviour("Reloaded")
    function Reloaded:awake() table.insert(log, "awake") end
    function Reloaded:update() table.insert(log, "old") end
  )");
  AddTextAsset("Reloaded", "error('the registered file replaces this text')");
  // The path is registered before the behaviour is created, so the first load already reads the
  // file and the failing asset text is not run.
  Engine().RegisterTextAssetPath("Reloaded", path);
  Behaviour("Reloaded");
  Step(1);
  // The class table survives a reload, since behaviour returns the existing one. Without the line
  // that sets update to nil the old method would stay in it and log "old" again.
  write(R"(
    behaviour("Reloaded")
    Reloaded.update = nil
    function Reloaded:awake() table.insert(log, "awake again") end
    function Reloaded:late_update() table.insert(log, "new") end
  )");
  Engine().ReloadScripts();
  // The existing instance now finds late_update, which the first version lacked. The new awake is
  // not called, so "awake again" must not appear.
  Step(1);
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"awake", "old", "new"}));
}

TEST_F(Behaviours, ValueMonitorsCallBackOnChangesWithTheirData) {
  AddTextAsset("Watcher", R"(
    behaviour("Watcher")
    function Watcher:awake()
      self.value = 1
      self.failing = false
      self.script:AddValueMonitor("read", "changed", "my data")
    end
    function Watcher:read() return self.value end
    function Watcher:changed(v)
      if self.failing then error("callback fails") end
      CurrentEvent.Consume()   -- does nothing inside a monitor
      table.insert(log, tostring(v) .. " " .. tostring(CurrentEvent.listenerData) .. " " .. tostring(CurrentEvent.isConsumed))
    end
  )");
  ScriptedBehaviour* b = Behaviour("Watcher");
  LuaValue self = b->GetSelf();
  // The value present at the start is the baseline to compare with, so an unchanged 1 gives no
  // call.
  Step(2);  // never changed: no call, not even at the start
  EXPECT_TRUE(ScriptLog().empty());
  self.RawSet("value", 2);
  Step(1);
  // Going back to 1 counts as a change, because the comparison is with the last reported value, 2,
  // and not with the first one.
  self.RawSet("value", 1);
  Step(1);
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"2 my data false", "1 my data false"}));
  // A failing callback: the same change is reported again next frame.
  self.RawSet("failing", true);
  self.RawSet("value", 3);
  LogCapture log;
  // A failed callback leaves the last reported value at 1, so the 3 is seen as new in both frames
  // and gives two errors. Once the callback works, the next frame delivers it.
  Step(2);
  EXPECT_EQ(CountErrors(log, "callback fails"), 2);
  self.RawSet("failing", false);
  Step(1);
  EXPECT_EQ(ScriptLog().back(), "3 my data false");
  // A monitor is removed by the name of the method it reads. The later change to 9 then adds
  // nothing, and the log stays at its three entries.
  b->RemoveValueMonitor("read");
  EXPECT_TRUE(b->valueMonitors().empty());
  self.RawSet("value", 9);
  Step(1);
  EXPECT_EQ(ScriptLog().size(), 3u);
}

TEST_F(Behaviours, AFailingCallbackIsReportedOnceWithItsLineAndTheOtherBehavioursGoOn) {
  AddTextAsset("Broken", R"(
    behaviour("Broken")
    function Broken:update()
      local missing = nil
      missing.call()
    end
  )");
  AddTextAsset("Steady", R"(
    behaviour("Steady")
    function Steady:update() table.insert(log, "steady") end
  )");
  GameObject* go = GameObject::Create("Two scripts");
  Behaviour("Broken", "", go);
  Behaviour("Steady", "", go);
  LogCapture log;
  Step(1);
  EXPECT_EQ(CountErrors(log, "Lua Error: Broken:5: attempt to index local 'missing'"), 1);
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"steady"}));
  Step(1);
  // Steady has logged once per frame, although Broken sits on the same object and was added first.
  EXPECT_EQ(ScriptLog().size(), 2u);
}

TEST_F(Behaviours, StartWithoutInitialisationIsAnError) {
  EngineWithEvents();
  GameObject* go = GameObject::Create("Bare");
  // The object is inactive when the component is added, which leaves time to set the source before
  // activation tries to load it.
  go->SetActive(false);
  auto* b = go->AddComponent<ScriptedBehaviour>();
  b->source = "NoSuchScript";
  LogCapture log;
  go->SetActive(true);  // the source is missing: not initialised
  EXPECT_FALSE(b->isInitialized());
  try {
    // Start is called directly so that its exception reaches the test. ADD_FAILURE does not leave
    // the test, so the log check at the end runs either way.
    b->Start();
    ADD_FAILURE() << "Start did not fail";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ScriptedBehaviour started but not initialized.");
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no script source named 'NoSuchScript'"));
}

}  // namespace
}  // namespace fp::test
