// The script engine: the sandbox's globals, one environment per bundle, behaviour classes,
// include-once, load and reload results, guarded calls, and hostile scripts that are stopped
// while the game goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/object/game_object.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// Runs small Lua scripts through a real script engine and checks what they can reach, which state
// they share and how their failures come back. Text assets go in through IncludeTextAsset, which
// runs them in the environment of their bundle id and records them under a key made of name and
// id. That key decides whether a later include is skipped and whether a failed run counts as a
// reload. Script errors do not escape to the caller; they land in the console, where the tests
// look for them. This struct only serves as a host type whose conversion throws.
struct Explodes {};

class Scripts : public ScriptingTest {};

TEST_F(Scripts, SandboxGlobals) {
  Engine();
  for (const char* absent : {"load", "loadfile", "dofile", "require", "loadstring", "io", "os", "debug", "package"}) {
    EXPECT_TRUE(Run(std::string("return ") + absent + " == nil").As<bool>()) << absent;
  }
  for (const char* present : {"next", "pairs", "ipairs", "setmetatable", "getmetatable", "rawget", "rawset",
                              "rawequal", "rawlen", "string", "table", "assert", "collectgarbage", "error",
                              "print", "select", "type", "tonumber", "tostring", "pcall", "xpcall", "math",
                              "coroutine", "bit32", "class", "_G", "_VERSION"}) {
    // The comparison runs inside Lua, so the result is a plain boolean whatever type the global
    // has.
    EXPECT_FALSE(Run(std::string("return ") + present + " == nil").As<bool>()) << present;
  }
}

TEST_F(Scripts, OneEnvironmentPerBundleWithAProtectedMetatable) {
  ScriptEngine& e = Engine();
  TextAsset a{"Main", "answer = 42 seen = Vector3 ~= nil", 1};
  // If bundles shared their globals this would pick up 42 from the first asset; it finds nil and
  // falls back to 7.
  TextAsset b{"Main", "answer = answer or 7", 2};
  IncludeTextAssetResult ra = e.IncludeTextAsset(a, true);
  IncludeTextAssetResult rb = e.IncludeTextAsset(b, true);
  ASSERT_TRUE(ra.success);
  ASSERT_TRUE(rb.success);
  EXPECT_EQ(ra.environment.RawGet("answer").As<double>(), 42);
  EXPECT_TRUE(ra.environment.RawGet("seen").As<bool>()) << "shared globals are readable";
  EXPECT_EQ(rb.environment.RawGet("answer").As<double>(), 7) << "another bundle does not see it";
  EXPECT_TRUE(e.lua().GetGlobal("answer").IsNil()) << "nothing lands in the shared globals";
  // Both assets are called Main, so only the bundle id after the '#' keeps them apart. An asset
  // without an id is recorded under its bare name.
  EXPECT_TRUE(e.loadedSources().count("Main#1"));
  EXPECT_TRUE(e.loadedSources().count("Main#2"));
  EXPECT_EQ(ScriptEngine::CacheId({"Builtin", "", std::nullopt}), "Builtin");
  EXPECT_TRUE(e.GetOrCreateEnvironment(1) == ra.environment);
  EXPECT_TRUE(e.GetOrCreateEnvironment(std::nullopt) == e.GetOrCreateEnvironment(-1));

  // Lua hands out a metatable's __metatable field in place of the metatable itself and makes
  // setmetatable raise an error. A script therefore sees just true here and cannot replace the
  // table that links it to the shared globals.
  EXPECT_TRUE(Run("return getmetatable(_G) == true", ra.environment).As<bool>());
  LuaCallResult r = e.lua().TryRun("setmetatable(_G, {})", "escape", ra.environment);
  EXPECT_FALSE(r.ok);
  // Shadowing a shared global stays inside the bundle.
  ASSERT_TRUE(e.lua().TryRun("Vector3 = nil", "shadow", ra.environment).ok);
  EXPECT_FALSE(e.lua().GetGlobal("Vector3").IsNil());
  EXPECT_FALSE(Run("return Vector3 == nil", rb.environment).As<bool>());
}

TEST_F(Scripts, BehaviourIsMemoisedPerEnvironment) {
  ScriptEngine& e = Engine();
  LuaValue one = e.GetOrCreateEnvironment(1);
  LuaValue two = e.GetOrCreateEnvironment(2);
  EXPECT_TRUE(Run("return behaviour('Tank') == behaviour('Tank')", one).As<bool>());
  EXPECT_TRUE(Run("return Tank == behaviour('Tank')", one).As<bool>());
  LuaValue a = Run("return behaviour('Tank')", one);
  LuaValue b = Run("return behaviour('Tank')", two);
  EXPECT_FALSE(a == b);
  // The class makes instances that read their methods from it.
  EXPECT_EQ(Run("function Tank:Speed() return 5 end local t = Tank() return t:Speed()", one).As<double>(), 5);
  // Speed was defined by the previous chunk and is still found, because both chunks run in the
  // same environment and get the same class table. Calling the class and calling new give
  // equivalent instances.
  EXPECT_EQ(Run("local t = Tank.new(Tank) return t:Speed()", one).As<double>(), 5);
}

TEST_F(Scripts, IncludeOnceByCacheId) {
  ScriptEngine& e = Engine();
  TextAsset asset{"Counter", "count = (count or 0) + 1", 3};
  IncludeTextAssetResult first = e.IncludeTextAsset(asset, true);
  console->OnDestroy();  // nothing to read back below but the new lines
  // Log calls go through the instance, so it is set again after OnDestroy; otherwise the lines
  // checked below might not reach this console.
  ScriptConsole::instance = console;
  size_t lines = console->lines().size();
  // True means include once: Counter#3 is already recorded, so the text is not run and count stays
  // 1. With false further down it runs again in the same environment, and count goes from 1 to 2.
  IncludeTextAssetResult second = e.IncludeTextAsset(asset, true);
  EXPECT_TRUE(second.success);
  EXPECT_TRUE(first.environment == second.environment);
  EXPECT_EQ(console->lines().size(), lines) << "a skipped include logs nothing";
  EXPECT_EQ(second.environment.RawGet("count").As<double>(), 1);
  e.IncludeTextAsset(asset, false);
  EXPECT_EQ(second.environment.RawGet("count").As<double>(), 2);
  EXPECT_TRUE(ConsoleHas("Loading script: Counter RELOAD"));
}

TEST_F(Scripts, FailedFirstLoadIsFalseFailedReloadIsTrue) {
  ScriptEngine& e = Engine();
  TempDir dir;
  std::string path = dir / "Weapons.txt";
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // engine reads it. The same holds for the rewrite below.
  std::ofstream(path) << "damage = 10";
  e.RegisterTextAssetPath("Weapons", path);
  TextAsset asset{"Weapons", "damage = 1", 4};
  IncludeTextAssetResult r = e.IncludeTextAsset(asset, true);
  ASSERT_TRUE(r.success);
  EXPECT_EQ(r.environment.RawGet("damage").As<double>(), 10) << "the registered file replaces the asset";

  int reloaded = 0;
  e.onScriptReloaded.AddListener([&] { ++reloaded; });
  std::ofstream(path) << "damage = 20 error('broken')";
  e.ReloadScripts();
  // The event fires once even though the reloaded script raised an error.
  EXPECT_EQ(reloaded, 1);
  EXPECT_TRUE(ConsoleHas("Reloading scripts"));
  EXPECT_TRUE(ConsoleHas("broken"));
  // Weapons#4 has loaded before, so a failing run still returns true; Fresh#4 has not, so its
  // failure returns false.
  EXPECT_TRUE(e.LoadScriptSource(path, "Weapons", [] { return std::string("error('again')"); }, false, r.environment,
                                 "Weapons#4"));
  EXPECT_FALSE(e.LoadScriptSource("Fresh", "Fresh", [] { return std::string("this is not lua"); }, false, r.environment,
                                  "Fresh#4"));
  EXPECT_FALSE(e.IncludeTextAsset({"Bad", "error('first')", 4}, true).success);
}

TEST_F(Scripts, GuardedCallsReturnNilAndLog) {
  ScriptEngine& e = Engine();
  LuaValue fails = Run("return function() error('kaboom') end");
  EXPECT_TRUE(e.Call(fails).IsNil());
  EXPECT_TRUE(ConsoleHas("kaboom"));
  // This throws while the argument is being converted, before the Lua function can run. The
  // guarded call has to turn a C++ exception into nil and a console line, just as it does with a
  // Lua error.
  e.lua().SetHostConverter<Explodes>([](LuaStack&, const Explodes&) { throw std::runtime_error("cannot convert"); });
  LuaValue echo = Run("return function(x) return x end");
  EXPECT_TRUE(e.Call(echo, Explodes{}).IsNil());
  EXPECT_TRUE(ConsoleHas("An exception occured in a wrapper function: cannot convert"));
  EXPECT_EQ(e.Call(Run("return function(a, b) return a + b end"), 2, 3).As<double>(), 5);
}

TEST_F(Scripts, PrintWritesALuaLine) {
  LogCapture log;
  Engine();
  Run("print('hello', 3)");
  EXPECT_TRUE(log.Contains("Lua: hello\t3"));
  EXPECT_TRUE(ConsoleHas(" hello\t3"));
}

TEST_F(Scripts, HostileScriptsAreStoppedAndPlayGoesOn) {
  LuaOptions options = ScriptEngine::DefaultOptions();
  options.instructionLimit = 2'000'000;
  // 16 shifted by 20 bits is 16,777,216 bytes. The memory case keeps at least 1000 bytes per turn,
  // so it gets here in under 17,000 turns, long before it has used two million instructions.
  options.memoryLimit = std::size_t{16} << 20;
  ScriptEngine& e = Engine(options);
  GameObject* target = GameObject::Create("Target");
  e.lua().SetGlobal("target", target);
  // The transform is fetched while the object is alive. No frame is stepped after Destroy, so the
  // held reference must refuse use straight away.
  Run("held = target.transform");
  Object::Destroy(target);
  struct Case {
    const char* name;
    const char* source;
    const char* message;
  };
  // The message is text expected in the console, with '|' between two accepted wordings. The
  // recursion adds 1 to the result so that it is not a tail call, which would loop without growing
  // the stack. In the environment case getmetatable yields true rather than a table, hence the
  // index error.
  const Case cases[] = {
      {"endless loop", "while true do end", "ran too long"},
      {"deep recursion", "local function f(n) return f(n + 1) + 1 end f(1)", "stack overflow|was stopped"},
      {"memory growth", "local t = {} for i = 1, 1e8 do t[i] = string.rep('x', 1000) .. i end", "used too much memory"},
      {"metatable escape", "setmetatable(_G, nil)", "protected metatable"},
      {"environment escape", "getmetatable(_G).__index.Vector3 = nil", "attempt to index"},
      {"proxy metatable escape", "getmetatable(Vector3()).__add = nil", "attempt to index"},
      {"destroyed object", "held.position = Vector3()", "has been destroyed"},
  };
  for (const Case& c : cases) {
    // Each case has its own name, hence its own cache id in bundle 9, so include-once does not
    // skip it. The script run after each case must succeed, which shows that a used-up limit does
    // not carry over.
    TextAsset asset{std::string("Hostile ") + c.name, c.source, 9};
    EXPECT_FALSE(e.IncludeTextAsset(asset, true).success) << c.name;
    std::string expected = c.message;
    size_t bar = expected.find('|');
    bool found = bar == std::string::npos ? ConsoleHas(expected)
                                          : ConsoleHas(expected.substr(0, bar)) || ConsoleHas(expected.substr(bar + 1));
    EXPECT_TRUE(found) << c.name;
    // The interpreter still runs scripts afterwards.
    EXPECT_TRUE(e.IncludeTextAsset({std::string("After ") + c.name, "ok = true", 9}, false).success) << c.name;
  }
  EXPECT_FALSE(e.lua().GetGlobal("Vector3").IsNil());
  // The sum needs the __add entry that one of the cases tried to remove.
  EXPECT_TRUE(Run("return Vector3(1, 0, 0) + Vector3(0, 1, 0) == Vector3(1, 1, 0)").As<bool>());
}

TEST_F(Scripts, MissingBuiltinLibraryFailsStartUp) {
  TempDir dir;
  try {
    // The empty directory holds no built-in libraries, so the constructor itself must throw. FAIL
    // returns from the test instead of throwing, so it cannot be mistaken for the expected
    // exception.
    ScriptEngine broken(ScriptEngine::DefaultOptions(), dir.path());
    FAIL() << "start-up went on without the class library";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("class"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(dir.path()), std::string::npos);
  }
}

}  // namespace
}  // namespace fp::test
