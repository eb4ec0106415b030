// States, module sets, globals and fields, environments, chunks, protected calls, the print
// hook and the REPL.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/lua/lua_repl.h"
#include "engine/lua/lua_state.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Exercises the host's side of a LuaState: choosing modules, moving values in and out, keeping
// environments apart, and running chunks that succeed or fail. Run and Call hand back results
// directly and report failure as a LuaError, while TryRun and PCall put the outcome into a result
// object, and the tests check both ways. Values fetched from a state are used after the call that
// produced them, and in one test after the state itself is gone. The last test drives a LuaRepl
// line by line over a state, where earlier lines decide what later ones print.
TEST(LuaState, ModuleSetsDecideWhatScriptsSee) {
  // `present` and `absent` are lists of global names separated by spaces, split by the string
  // streams further down.
  struct Case {
    const char* name;
    LuaModules modules;
    const char* present;
    const char* absent;
  };
  const Case cases[] = {
      {"BasicOnly", LuaModules::Basic, "type print tostring", "string math pairs pcall setmetatable load coroutine"},
      {"NoLoaders", static_cast<LuaModules>(2031), "pairs string table math coroutine bit32 pcall rawget _G",
       "load require os io debug"},
      {"Safe", LuaModules::Safe, "load require os string", "io debug"},
  };
  for (const Case& c : cases) {
    LuaOptions options;
    options.modules = c.modules;
    LuaState state(options);
    LuaValue globals = state.Globals();
    std::istringstream present(c.present), absent(c.absent);
    // RawGet bypasses metamethods, so a name counts as present only if it sits in the globals
    // table itself.
    for (std::string name; present >> name;) EXPECT_FALSE(globals.RawGet(name).IsNil()) << c.name << ": " << name;
    for (std::string name; absent >> name;) EXPECT_TRUE(globals.RawGet(name).IsNil()) << c.name << ": " << name;
  }
}

TEST(LuaState, GlobalsAndFieldsWithAndWithoutMetamethods) {
  LuaState state;
  state.SetGlobal("speed", 12.5);
  state.SetGlobal("name", "eagle");
  EXPECT_EQ(state.Run("return speed * 2, name", "g").at(1).As<std::string>(), "eagle");
  EXPECT_EQ(state.GetGlobal("speed").As<double>(), 12.5);

  // A read of a missing key answers with a default text, and a write to a missing key stores ten
  // times the value. The handler uses rawset because a plain assignment to the still missing key
  // would call it again without end.
  LuaValue t = state.Run(
      "local log = {}\n"
      "return setmetatable({}, {__index = function(_, k) return 'default ' .. k end,\n"
      "                         __newindex = function(t, k, v) rawset(t, k, v * 10) end})",
      "m").at(0);
  EXPECT_EQ(t.Get("hp").As<std::string>(), "default hp");
  // The default was computed for the read and not stored.
  EXPECT_TRUE(t.RawGet("hp").IsNil());
  t.Set("hp", 3);
  // Set found no 'hp' and went through __newindex, so 3 * 10 = 30 was stored.
  EXPECT_EQ(t.RawGet("hp").As<double>(), 30.0);
  // The raw write skips __newindex, which would have failed trying to multiply "one" by 10.
  t.RawSet(1, "one");
  EXPECT_EQ(t.Get(1).As<std::string>(), "one");
  // The length covers the numbered entry alone, as 'hp' is a string key.
  EXPECT_EQ(t.Length(), 1u);

  LuaValue broken = state.Run("return setmetatable({}, {__index = function() error('no such field') end})", "b").at(0);
  try {
    // The access comes from the host with no script running, so an error inside __index has to
    // arrive as a C++ exception.
    broken.Get("x");
    FAIL() << "the failing __index went unnoticed";
  } catch (const LuaError& e) {
    EXPECT_NE(e.Message().find("b:1: no such field"), std::string::npos) << e.Message();
  }
  EXPECT_THROW(state.GetGlobal("speed").RawSet("k", 1), LuaError);  // not a table
  EXPECT_THROW(t.RawSet(LuaValue(), 1), LuaError);                 // nil key
}

TEST(LuaState, EnvironmentsKeepTheirGlobalsApart) {
  LuaState state;
  state.SetGlobal("shared", 1);
  LuaValue a = state.NewEnvironment();
  LuaValue b = state.NewEnvironment();
  // Writes both by plain assignment and through _G. Inside an environment _G must stand for that
  // environment, or viaG would end up in the shared globals and be visible to b.
  state.Run("mine = 'a' shared = 5 _G.viaG = true", "a", a);
  auto r = state.Run("return mine, shared, viaG", "b", b);
  EXPECT_TRUE(r.at(0).IsNil());
  EXPECT_EQ(r.at(1).As<double>(), 1.0);  // b reads the shared global, untouched by a
  EXPECT_TRUE(r.at(2).IsNil());
  EXPECT_EQ(a.RawGet("mine").As<std::string>(), "a");
  EXPECT_EQ(a.RawGet("shared").As<double>(), 5.0);
  EXPECT_EQ(state.GetGlobal("shared").As<double>(), 1.0);
  EXPECT_TRUE(state.GetGlobal("mine").IsNil());
  // The protected metatable: readable as true, not replaceable.
  EXPECT_TRUE(state.Run("return getmetatable(_G)", "a", a).at(0).As<bool>());
  // Replacing the metatable would cut the environment's link to the shared globals, so
  // setmetatable has to refuse it.
  EXPECT_NE(state.TryRun("setmetatable(_G, {})", "a", a).error.find("protected metatable"), std::string::npos);
}

TEST(LuaState, ChunksCallsAndErrorsWithTraceback) {
  LuaState state;
  LuaValue add = state.Run("return function(a, b) return a + b, a * b end", "f").at(0);
  auto r = add.Call(3, 4);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].As<double>(), 7.0);
  EXPECT_EQ(r[1].As<double>(), 12.0);

  LuaCallResult failed = state.TryRun(
      "local function explode()\n"
      "  error('boom')\n"
      "end\n"
      "explode()",
      "mission");
  ASSERT_FALSE(failed.ok);
  EXPECT_EQ(failed.errorKind, LuaErrorKind::Runtime);
  EXPECT_EQ(failed.error, "mission:2: boom");
  EXPECT_NE(failed.traceback.find("stack traceback"), std::string::npos);
  // The calling line is known only while the stack still stands, so the traceback must be taken
  // before the error unwinds it.
  EXPECT_NE(failed.traceback.find("mission:4"), std::string::npos) << failed.traceback;

  LuaCallResult syntax = state.TryRun("local = 3", "bad");
  EXPECT_EQ(syntax.errorKind, LuaErrorKind::Syntax);
  EXPECT_NE(syntax.error.find("bad:1:"), std::string::npos) << syntax.error;

  LuaCallResult table = state.TryRun("error({code = 7})", "obj");
  // An error value without a text form gets a placeholder, so the message is usable even when a
  // script throws a table.
  EXPECT_EQ(table.error, "(error object is a table value)");

  try {
    // "x" cannot be read as a number, so the addition inside the script function fails and Call
    // throws.
    add.Call("x", 1);
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(e.Message().find("attempt to perform arithmetic"), std::string::npos) << e.Message();
    EXPECT_FALSE(e.Traceback().empty());
  }
}

TEST(LuaState, ConversionsOfValues) {
  LuaState state;
  auto r = state.Run("return 5, 'text', true, {1, 2}, nil", "v");
  EXPECT_EQ(r.at(0).As<int>(), 5);
  // The same value converts to either type, and a whole number becomes text without a decimal
  // part.
  EXPECT_EQ(r.at(0).As<std::string>(), "5");
  EXPECT_TRUE(r.at(2).As<bool>());
  EXPECT_EQ(r.at(3).As<std::vector<int>>(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(r.at(4).IsNil());
  // An optional turns nil into an empty value, which lets a host accept a missing result without
  // an exception.
  EXPECT_EQ(r.at(4).As<std::optional<double>>(), std::nullopt);
  EXPECT_TRUE(r.at(1).Is<std::string>());
  EXPECT_FALSE(r.at(1).Is<double>());
  EXPECT_THROW(r.at(1).As<double>(), LuaError);
  // List elements are numbered from one, so key 2 holds the second.
  EXPECT_EQ(state.CreateTable({state.CreateValue(1), state.CreateValue("b")}).Get(2).As<std::string>(), "b");
}

TEST(LuaState, ValuesOutliveTheirStateSafely) {
  LuaValue kept;
  {
    LuaState state;
    // The function is assigned to a variable outside the block, and the closing brace then
    // destroys the state it belongs to.
    kept = state.Run("return function() return 1 end", "f").at(0);
  }
  EXPECT_FALSE(kept.StateAlive());
  EXPECT_THROW(kept.Call(), LuaError);
  // PCall keeps its promise not to throw even here and gives the closed state an error kind of its
  // own.
  EXPECT_EQ(kept.PCall().errorKind, LuaErrorKind::State);
  LuaValue copy = kept;  // copying and destroying a value of a closed state is harmless
}

TEST(LuaState, PrintGoesToTheHook) {
  std::vector<std::string> lines;
  LuaOptions options;
  // The hook captures `lines` by reference, so the vector is declared before the state and
  // outlives it.
  options.print = [&](std::string_view line) { lines.emplace_back(line); };
  LuaState state(options);
  state.Run("print('a', 1, nil, true) print()", "p");
  // Arguments are joined by tabs with nil written out, and a print without arguments still
  // delivers an empty line.
  EXPECT_EQ(lines, (std::vector<std::string>{"a\t1\tnil\ttrue", ""}));

  // The capture must exist before the script prints. Without a hook the text goes to the log at
  // Info level.
  LogCapture capture;
  LuaState quiet;
  quiet.Run("print('to the log')", "p");
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "to the log"));
}

TEST(LuaState, RequireCannotReachFilesEvenWithAPath) {
  test::TempDir dir;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a script looks for it.
  std::ofstream(dir / "probe.lua") << "return 'loaded from disk'";
  LuaState state;
  std::string script = "package.path = '" + (dir / "?.lua") + "' return pcall(require, 'probe')";
  EXPECT_FALSE(state.Run(script, "r").at(0).As<bool>());

  LuaOptions open;
  open.sandbox = false;
  LuaState unsandboxed(open);
  // Index 0 is the flag from pcall, and index 1 is what the module returned.
  EXPECT_EQ(unsandboxed.Run(script, "r").at(1).As<std::string>(), "loaded from disk");  // the probe itself works
}

TEST(LuaRepl, ClassicPromptAndEvaluation) {
  LuaState state;
  LuaRepl repl(state);
  EXPECT_STREQ(repl.Prompt(), "> ");
  struct Step {
    const char* line;
    const char* output;
    bool error;
    bool incomplete;
  };
  // The steps build on one another: x becomes 5, the loop entered over three lines adds 1 + 2 + 3,
  // and the next line prints 11. Unfinished lines give no output and are held until `end`
  // completes them.
  const Step steps[] = {
      {"1 + 1", "2", false, false},
      {"x = 5", "", false, false},
      {"=x * 2", "10", false, false},
      {"x, 'y', nil", "5\ty\tnil", false, false},
      {"for i = 1, 3 do", "", false, true},
      {"  x = x + i", "", false, true},
      {"end", "", false, false},
      {"x", "11", false, false},
      {"x = = 1", "stdin:1: unexpected symbol near '='", true, false},
      {"error('stop')", "stdin:1: stop", true, false},
  };
  for (const Step& s : steps) {
    LuaReplResult r = repl.Feed(s.line);
    EXPECT_EQ(r.output, s.output) << s.line;
    EXPECT_EQ(r.error, s.error) << s.line;
    EXPECT_EQ(r.incomplete, s.incomplete) << s.line;
    // The longer prompt shows that a chunk is still open. After an error the short one returns, so
    // a bad line does not swallow the next.
    EXPECT_STREQ(repl.Prompt(), s.incomplete ? ">> " : "> ") << s.line;
  }
}

}  // namespace
}  // namespace fp
