// The sandbox and the limits: what a script cannot reach, and that a runaway script is stopped
// with a clear error while the state stays usable.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"

namespace fp {
namespace {

// Runs small scripts in a LuaState and checks from the host what they can reach and how a runaway
// one ends. The parameterised tests give a fresh state a script that judges itself by returning
// true. The limit tests use a fixture whose state has tight instruction and memory budgets, with
// ExpectUsable as the check that a failure left that state working. Two comparison tests feed the
// same input to a sandboxed and an unsandboxed state and require equal text from both. The
// environment tests pass different environment values to calls on one state, so that whatever
// crosses between them shows up.
struct DeniedCase {
  const char* name;
  const char* script;  // returns true when the sandbox held
};

class SandboxDenies : public ::testing::TestWithParam<DeniedCase> {};

TEST_P(SandboxDenies, ScriptCannotReachIt) {
  // Built with default options, so these cases also pin down that the sandbox is on unless a host
  // switches it off.
  LuaState state;
  LuaCallResult r = state.TryRun(GetParam().script, "probe");
  // A script that raises has no result to judge, so the call itself must succeed before its first
  // value is read.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.First().As<bool>()) << GetParam().script;
}

// The lambda at the end turns the case name into part of the test name, so names must be unique
// and hold only characters GoogleTest accepts there. ClockStays is the counter-check: the os table
// itself survives, and only parts of it are withheld.
INSTANTIATE_TEST_SUITE_P(
    Lua, SandboxDenies,
    ::testing::Values(DeniedCase{"Io", "return io == nil"},
                      DeniedCase{"OsExecute", "return os.execute == nil and os.exit == nil"},
                      DeniedCase{"OsFiles", "return os.remove == nil and os.rename == nil and os.tmpname == nil"},
                      DeniedCase{"OsEnvironment", "return os.getenv == nil and os.setlocale == nil"},
                      DeniedCase{"LoadFile", "return loadfile == nil and dofile == nil"},
                      DeniedCase{"LoadLib", "return package.loadlib == nil and package.cpath == nil"},
                      DeniedCase{"Debug", "return debug == nil"},
                      DeniedCase{"LoadIoInSandbox", "return load('return io')() == nil"},
                      DeniedCase{"Bytecode", "local f, err = load(string.dump(function() return 1 end))\n"
                                             "return f == nil and err:find('binary') ~= nil"},
                      DeniedCase{"BytecodeModeB", "return load(string.dump(function() end), 'x', 'b') == nil"},
                      DeniedCase{"LoadStringBytecode", "return loadstring == nil or loadstring(string.dump(function() end)) == nil"},
                      DeniedCase{"RequireFile", "return not pcall(require, 'os_probe_module')"},
                      DeniedCase{"ClockStays", "return type(os.clock()) == 'number'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LuaSandbox, HostChunkLoadRefusesBytecode) {
  LuaOptions unsandboxed;
  unsandboxed.sandbox = false;
  LuaState open(unsandboxed);
  // The bytecode has to come from an unsandboxed state of the same interpreter, so that the
  // refusal below cannot be put down to a foreign format. Dumped chunks contain zero bytes, which
  // the std::string must carry through unharmed.
  std::string bytecode = open.Run("return string.dump(function() return 42 end)", "dump").at(0).As<std::string>();
  EXPECT_EQ(open.Load(bytecode, "bin").Call().at(0).As<double>(), 42.0);  // the unsandboxed state loads it

  LuaState sandboxed;
  try {
    // Loading alone must throw. The chunk is not called here, so a refusal that came only at the
    // call would reach FAIL.
    sandboxed.Load(bytecode, "bin");
    FAIL() << "bytecode was loaded";
  } catch (const LuaError& e) {
    EXPECT_EQ(e.Kind(), LuaErrorKind::Syntax);
    EXPECT_NE(e.Message().find("binary"), std::string::npos) << e.Message();
  }
}

TEST(LuaSandbox, LoadTakesCallersEnvironment) {
  LuaState state;
  LuaValue env = state.NewEnvironment();
  // Run with `env`, the assignment creates `secret` in that environment, and the later chunks in
  // this test depend on finding it there.
  state.Run("secret = 7", "a", env);
  // A chunk loaded inside the environment sees its globals and writes into it, not the shared ones.
  auto r = state.Run("local f = load('leaked = secret * 2; return secret') return f(), leaked", "b", env);
  EXPECT_EQ(r.at(0).As<double>(), 7.0);
  // The loaded chunk computed 7 * 2 and stored it in `env`, where the calling script then reads it
  // as its second result.
  EXPECT_EQ(r.at(1).As<double>(), 14.0);
  EXPECT_TRUE(state.GetGlobal("leaked").IsNil());
  // Through pcall (a C function in between) it is still the script's environment.
  auto r2 = state.Run("local ok, f = pcall(load, 'return secret') return f()", "c", env);
  EXPECT_EQ(r2.at(0).As<double>(), 7.0);
  // An explicit environment wins.
  auto r3 = state.Run("return load('return secret', 'x', 't', {secret = 3})()", "d", env);
  EXPECT_EQ(r3.at(0).As<double>(), 3.0);
}

TEST(LuaSandbox, RequireUsesTheHostLoaderOnly) {
  LuaOptions options;
  // The loader hands back the source text of a module, or nullopt for a name it does not know. The
  // source is then run, and what it returns is what require gives the script.
  options.scriptLoader = [](std::string_view name) -> std::optional<std::string> {
    if (name == "greeting") return std::string("return { text = 'hello' }");
    return std::nullopt;
  };
  LuaState state(options);
  EXPECT_EQ(state.Run("return require('greeting').text", "r").at(0).As<std::string>(), "hello");
  LuaCallResult missing = state.TryRun("return require('missing')", "r");
  EXPECT_FALSE(missing.ok);
  // The error has to name the module, so that a script author can tell which require failed.
  EXPECT_NE(missing.error.find("missing"), std::string::npos) << missing.error;
}

// GoogleTest builds a new fixture object for each test, so changed limits and leftover garbage do
// not pass from one test to the next.
class LuaLimits : public ::testing::Test {
 protected:
  // Static because it feeds the initializer of `state` while the fixture is still being built, and
  // so must not touch its members.
  static LuaOptions Limited() {
    LuaOptions options;
    options.instructionLimit = 1'000'000;
    // 4 * 1,048,576 = 4,194,304 bytes, small enough that one 8 MiB string goes over it in a single
    // step.
    options.memoryLimit = 4u << 20;
    return options;
  }
  // Filling a table of 1000 entries takes both instructions and memory, so it succeeds only if the
  // failed script has left enough of each for the next one.
  void ExpectUsable() {
    auto r = state.Run("local t = {} for i = 1, 1000 do t[i] = i end return #t", "after");
    EXPECT_EQ(r.at(0).As<double>(), 1000.0);
  }
  LuaState state{Limited()};
};

TEST_F(LuaLimits, EndlessLoopIsStoppedByTheInstructionLimit) {
  // The loop stands on the second line of the chunk so that the expected "spin:2:" shows the
  // position of the loop and not just the start of the script.
  LuaCallResult r = state.TryRun("local n = 0\nwhile true do n = n + 1 end", "spin");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.errorKind, LuaErrorKind::InstructionLimit);
  EXPECT_NE(r.error.find("instruction limit exceeded"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("spin:2:"), std::string::npos) << r.error;
  ExpectUsable();
}

TEST_F(LuaLimits, CatchingTheLimitErrorDoesNotKeepTheScriptAlive) {
  // The inner pcall catches the limit error and the outer loop starts over. If the error were
  // raised just once, TryRun would not return, so a regression here appears as a hanging test and
  // not as a failed expectation.
  LuaCallResult r = state.TryRun(
      "while true do pcall(function() while true do end end) end", "stubborn");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.errorKind, LuaErrorKind::InstructionLimit);
  ExpectUsable();
}

TEST_F(LuaLimits, EndlessAllocationIsStoppedByTheMemoryLimit) {
  // The new tables stay reachable through `t`, so collecting garbage cannot rescue this script and
  // the limit has to end it.
  LuaCallResult r = state.TryRun("local t = {} local i = 0 while true do i = i + 1 t[i] = {i} end", "hog");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.errorKind, LuaErrorKind::Memory);
  EXPECT_NE(r.error.find("memory limit"), std::string::npos) << r.error;
  EXPECT_LT(state.MemoryUsed(), std::size_t{4} << 20);
  ExpectUsable();
  // The same again: the garbage of the first run was freed.
  EXPECT_EQ(state.TryRun("local s = string.rep('x', 8 * 1024 * 1024)", "big").errorKind, LuaErrorKind::Memory);
  ExpectUsable();
}

// Scripts that once got past the limits; each must end with a clear error and leave the state
// usable for the next script.
TEST_F(LuaLimits, RunawayProbesEndWithAClearErrorAndLeaveTheStateUsable) {
  // `error` is a fragment to look for in the message, while `kind` must match exactly.
  struct Probe {
    const char* name;
    const char* script;
    LuaErrorKind kind;
    const char* error;
  };
  // The patterns are chosen for their cost. The subjects contain no 'b', so '.-.-.-.-.-b' tries
  // the ways of dividing 3000 letters among five repeats before it can fail. In '(a*)*b' a Lua
  // quantifier does not apply to a capture, so the second '*' is a literal character. Even so,
  // 3000 starting points with up to 3000 lengths each give about 4.5 million attempts, well above
  // the limit of one million.
  const Probe probes[] = {
      // A message handler runs with the hooks off when the error came from a hook.
      {"looping handler", "xpcall(function() while true do end end, function() while true do end end)",
       LuaErrorKind::InstructionLimit, "instruction limit"},
      {"handler after the limit", "while true do xpcall(function() while true do end end, function(m) return m end) end",
       LuaErrorKind::InstructionLimit, "instruction limit"},
      // Finalizers run outside every script call, where no limit holds.
      {"finalizer", "setmetatable({}, {__gc = function() local t = {} while true do t[#t + 1] = {} end end})",
       LuaErrorKind::Runtime, "__gc metamethods are not allowed"},
      // A caught memory error must not let the script go on.
      {"caught memory error",
       "local ok = pcall(function() local t = {} while true do t[#t + 1] = {} end end)\n"
       "local n = 0 for i = 1, 100 do n = n + i end return 'carried on'",
       LuaErrorKind::Memory, "memory limit"},
      {"caught memory errors in a loop",
       "while true do pcall(function() local s = string.rep('x', 8 * 1024 * 1024) end) end", LuaErrorKind::Memory,
       "memory limit"},
      // Pattern matching runs in C, where the instruction hook never fires.
      {"backtracking pattern", "return string.find(string.rep('a', 3000), '.-.-.-.-.-b')",
       LuaErrorKind::InstructionLimit, "instruction limit"},
      {"backtracking gsub", "return (string.rep('a', 3000)):gsub('.-.-.-.-.-b', '')", LuaErrorKind::InstructionLimit,
       "instruction limit"},
      {"backtracking gmatch", "for x in string.gmatch(string.rep('a', 3000), '(a*)*b') do end",
       LuaErrorKind::InstructionLimit, "instruction limit"},
      // So does table.sort with the default order.
      {"long sort", "local t = {} for i = 1, 40000 do t[i] = (i * 7919) % 40001 end table.sort(t)",
       LuaErrorKind::InstructionLimit, "instruction limit"},
      {"caught long sort",
       "local t = {} for i = 1, 40000 do t[i] = -i end while true do pcall(table.sort, t) end",
       LuaErrorKind::InstructionLimit, "instruction limit"},
      // Stopping the collector would make every later script run out of memory.
      {"collector stopped", "collectgarbage('stop')", LuaErrorKind::Runtime, "not allowed"},
      {"collector retuned", "collectgarbage('setpause', 100000)", LuaErrorKind::Runtime, "not allowed"},
  };
  // The probes share one state on purpose: damage done by one of them, such as a stopped
  // collector, would show in the checks after it or in the next probe.
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    LuaCallResult r = state.TryRun(p.script, "probe");
    // A fatal check, so the first probe that gets through ends the test and the remaining ones are
    // not run.
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.errorKind, p.kind) << r.error;
    EXPECT_NE(r.error.find(p.error), std::string::npos) << r.error;
    ExpectUsable();
    // Garbage-heavy work fits the memory limit only while the collector runs.
    EXPECT_TRUE(state.TryRun("for i = 1, 60000 do local t = {i, i, i} end", "garbage").ok);
  }
  EXPECT_TRUE(state.TryRun("return collectgarbage('count') > 0 and collectgarbage() == 0", "gc").ok);
}

// The counted pattern functions answer exactly as the interpreter's own: the same results and
// the same errors over many random subjects and patterns.
TEST(LuaSandbox, CountedPatternMatchingAgreesWithTheInterpreters) {
  LuaOptions plain;
  plain.sandbox = false;
  // `counted` takes the default options and therefore the sandbox with its counted functions,
  // while `reference` keeps the interpreter's own.
  LuaState reference(plain), counted;
  // Each call goes through pcall, and its success flag, results or error message are appended as
  // text, so failures are compared as strictly as successes. The extra parentheses around select
  // cut it down to one value. The replacement table holds false for 'ab' to cover the case where
  // gsub keeps the original match, and the function variant stops after 3 replacements.
  const char* compare = R"(
    local s, p, init, repl = ...
    local out = {}
    local function add(ok, ...)
      out[#out + 1] = tostring(ok)
      for i = 1, select('#', ...) do out[#out + 1] = tostring((select(i, ...))) end
    end
    add(pcall(string.find, s, p, init))
    add(pcall(string.find, s, p, init, true))
    add(pcall(string.match, s, p, init))
    add(pcall(string.gsub, s, p, repl))
    add(pcall(string.gsub, s, p, {a = 'T', ab = false}))
    add(pcall(string.gsub, s, p, function(x, y) return y and (x .. y) or nil end, 3))
    add(pcall(function() local r = {} for a, b in string.gmatch(s, p) do r[#r + 1] = tostring(a) .. tostring(b) end
                         return table.concat(r, '|') end))
    return table.concat(out, ',')
  )";
  LuaValue fr = reference.Load(compare, "compare"), fc = counted.Load(compare, "compare");
  // Lone pieces such as "%", "[" and ")" and the back reference "%1" are there to produce
  // malformed patterns, so the error paths are compared too.
  const std::vector<std::string> atoms = {"a", "b", ".", "%a", "%d", "%s", "%W", "[ab]", "[^a]", "[a-c%d]", "(", ")",
                                          "()", "%b()", "%f[%w]", "%1", "^", "$", "%", "[", "]", "x", " ", "%."};
  // The empty string is listed twice, so an atom stays without a quantifier in about 2 of 6 draws.
  const std::vector<std::string> quantifiers = {"", "", "*", "+", "-", "?"};
  // "%2" may name a capture the pattern lacks and a single "%" is an incomplete escape, so bad
  // replacement strings are covered as well.
  const std::vector<std::string> repls = {"<%0>", "%1%1", "%%", "%2", "%", "x"};
  // The fixed seed makes a failing case come back when the same build is run again.
  std::mt19937 rng(12345);
  for (int i = 0; i < 4000; ++i) {
    std::string subject, pattern;
    // The literal has 9 characters, so `% 9` picks one of them and never the terminating zero.
    // Subjects are 0 to 11 characters long.
    for (int k = static_cast<int>(rng() % 12); k > 0; --k) subject += "ab1 (.)xA"[rng() % 9];
    for (int k = 1 + static_cast<int>(rng() % 5); k > 0; --k)
      pattern += atoms[rng() % atoms.size()] + quantifiers[rng() % quantifiers.size()];
    // Gives -5 to 10: negative positions count from the end, and with short subjects the larger
    // ones lie past the end.
    int init = static_cast<int>(rng() % 16) - 5;
    const std::string& repl = repls[rng() % repls.size()];
    std::string want = fr.Call(subject, pattern, init, repl).at(0).As<std::string>();
    std::string got = fc.Call(subject, pattern, init, repl).at(0).As<std::string>();
    ASSERT_EQ(got, want) << "subject '" << subject << "' pattern '" << pattern << "' init " << init << " repl '" << repl
                         << "'";
  }
}

// The counted table.sort orders as the interpreter's own does, with and without an order
// function, and refuses what it refuses.
TEST(LuaSandbox, CountedSortAgreesWithTheInterpreters) {
  LuaOptions plain;
  plain.sandbox = false;
  LuaState reference(plain), counted;
  // The values are `seed % (n + 3)`, a range about as wide as the table is long, so duplicates are
  // common. With seed 1 and n 4 the first step gives 1103527590, and modulo 7 that is 4. Mode 0
  // uses the default order, 1 sorts downwards, 2 plants a string among the numbers and 3 passes a
  // number as the order function. The position at the front of an error is stripped, so only the
  // message itself is compared.
  const char* compare = R"(
    local seed, n, mode = ...
    local t = {}
    for i = 1, n do seed = (seed * 1103515245 + 12345) % 2147483648 t[i] = seed % (n + 3) end
    local ok, err
    if mode == 0 then ok, err = pcall(table.sort, t)
    elseif mode == 1 then ok, err = pcall(table.sort, t, function(a, b) return a > b end)
    elseif mode == 2 then t[math.floor(n / 2) + 1] = "x" ok, err = pcall(table.sort, t)
    else ok, err = pcall(table.sort, t, 5) end
    if not ok then return 'error: ' .. tostring(err):gsub('^.-:%d+: ', '') end
    return table.concat(t, ',')
  )";
  LuaValue fr = reference.Load(compare, "compare"), fc = counted.Load(compare, "compare");
  for (int n : {0, 1, 2, 3, 4, 7, 16, 100, 1000})
    for (int mode = 0; mode < 4; ++mode)
      for (int seed = 1; seed < 4; ++seed) {
        // With n 0 or 1 the planted "x" would be the sole element, so there would be no comparison
        // to fail.
        if (mode == 2 && n < 2) continue;
        std::string want = fr.Call(seed, n, mode).at(0).As<std::string>();
        std::string got = fc.Call(seed, n, mode).at(0).As<std::string>();
        ASSERT_EQ(got, want) << "n " << n << " mode " << mode << " seed " << seed;
      }
  // Sorted, reversed and all-equal runs come out ordered.
  EXPECT_EQ(counted.Run("local t = {} for i = 1, 500 do t[i] = 7 end table.sort(t) "
                        "local u = {} for i = 1, 500 do u[i] = 501 - i end table.sort(u) "
                        "for i = 2, 500 do if u[i - 1] > u[i] then return false end end return t[1] == 7",
                        "orders")
                .at(0)
                .As<bool>(),
            true);
}

TEST(LuaSandbox, EnvironmentsDoNotShareLibrariesModulesOrTheStringMetatable) {
  LuaOptions options;
  options.scriptLoader = [](std::string_view name) -> std::optional<std::string> {
    // The module copies the global `tag` into `loadedIn`, which records the environment its code
    // ran in.
    if (name == "counter") return std::string("loadedIn = tag return { n = 0 }");
    return std::nullopt;
  };
  LuaState state(options);
  LuaValue a = state.NewEnvironment(), b = state.NewEnvironment();
  // Environment a overwrites library functions directly and through package.loaded, and plants a
  // preloaded module. The script run in b then looks for traces of each.
  state.Run("tag = 'a' string.upper = function() return 'hijacked' end math.pi = 3 "
            "package.loaded.string.lower = function() return 'hijacked' end "
            "package.preload.evil = function() return 'evil' end",
            "a", a);
  // The pcall stands last so that its flag lands at index 4, where false means the module planted
  // by a is unknown in b.
  auto r = state.Run("tag = 'b' return string.upper('x'), math.pi > 3.14, string.lower('Y'), package.loaded._G == _G, "
                     "pcall(require, 'evil')",
                     "b", b);
  EXPECT_EQ(r.at(0).As<std::string>(), "X");
  EXPECT_TRUE(r.at(1).As<bool>());
  EXPECT_EQ(r.at(2).As<std::string>(), "y");
  EXPECT_TRUE(r.at(3).As<bool>());
  EXPECT_FALSE(r.at(4).As<bool>());
  EXPECT_EQ(state.Run("return string.upper('x')", "shared").at(0).As<std::string>(), "X");
  // The metatable of strings is out of reach.
  auto m = state.Run("return getmetatable(''), pcall(function() getmetatable('').__index.upper = nil end), ('q'):upper()",
                     "meta", a);
  EXPECT_FALSE(m.at(0).As<bool>());
  EXPECT_FALSE(m.at(1).As<bool>());
  // Environment a replaced its own string.upper above, yet the method call on a string still gives
  // "Q", so string methods do not go through the table that a script can change.
  EXPECT_EQ(m.at(2).As<std::string>(), "Q");
  // A module runs in, and is kept by, the environment that requires it.
  auto ra = state.Run("local c = require('counter') c.n = c.n + 1 return loadedIn, require('counter').n", "ra", a);
  EXPECT_EQ(ra.at(0).As<std::string>(), "a");
  // The second require returns the same table, already raised from 0 to 1. A module run again
  // would show 0.
  EXPECT_EQ(ra.at(1).As<double>(), 1.0);
  auto rb = state.Run("local n = require('counter').n return loadedIn, n", "rb", b);
  EXPECT_EQ(rb.at(0).As<std::string>(), "b");
  // The module ran afresh for b, so the increment made in a is not visible here.
  EXPECT_EQ(rb.at(1).As<double>(), 0.0);
  EXPECT_TRUE(state.GetGlobal("loadedIn").IsNil());
}

TEST(LuaSandbox, LoadWithNoCallingScriptCannotWriteTheSharedGlobals) {
  LuaState state;
  LuaValue env = state.NewEnvironment();
  // Here load is itself the body of the coroutine, so no script function lies beneath it whose
  // environment it could take. It must refuse and not fall back to the shared globals.
  LuaCallResult r = state.TryRun("coroutine.wrap(load)('X = 1')()", "probe", env);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no calling script"), std::string::npos) << r.error;
  EXPECT_TRUE(state.GetGlobal("X").IsNil());
  EXPECT_TRUE(state.Run("return load('return 2')() == 2", "after", env).at(0).As<bool>());
}

TEST_F(LuaLimits, EachHostCallGetsItsOwnBudget) {
  // The function outlives the Run that created it, and each PCall below enters it anew from the
  // host. Thirty calls make 3 million loop steps together, more than the limit of one million, so
  // a budget carried over between calls would run out.
  LuaValue f = state.Run("return function() for i = 1, 100000 do end return true end", "f").at(0);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(f.PCall().ok) << "call " << i;  // 30 x about 300k instructions
}

TEST_F(LuaLimits, LimitsCanBeChangedOrSwitchedOff) {
  // Zero switches the limit off. Three million loop steps would break the one million the fixture
  // starts with.
  state.SetInstructionLimit(0);
  EXPECT_TRUE(state.TryRun("for i = 1, 3000000 do end", "long").ok);
  // The new limit applies to a state that has already run scripts, without building another one.
  state.SetInstructionLimit(1000);
  EXPECT_EQ(state.TryRun("for i = 1, 3000000 do end", "long").errorKind, LuaErrorKind::InstructionLimit);
}

}  // namespace
}  // namespace fp
