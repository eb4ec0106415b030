// The sandbox and the limits: what a script cannot reach, and that a runaway script is stopped
// with a clear error while the state stays usable.
#include <gtest/gtest.h>

#include <string>

#include "engine/lua/lua_state.h"

namespace fp {
namespace {

struct DeniedCase {
  const char* name;
  const char* script;  // returns true when the sandbox held
};

class SandboxDenies : public ::testing::TestWithParam<DeniedCase> {};

TEST_P(SandboxDenies, ScriptCannotReachIt) {
  LuaState state;
  LuaCallResult r = state.TryRun(GetParam().script, "probe");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.First().As<bool>()) << GetParam().script;
}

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
  std::string bytecode = open.Run("return string.dump(function() return 42 end)", "dump").at(0).As<std::string>();
  EXPECT_EQ(open.Load(bytecode, "bin").Call().at(0).As<double>(), 42.0);  // the unsandboxed state loads it

  LuaState sandboxed;
  try {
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
  state.Run("secret = 7", "a", env);
  // A chunk loaded inside the environment sees its globals and writes into it, not the shared ones.
  auto r = state.Run("local f = load('leaked = secret * 2; return secret') return f(), leaked", "b", env);
  EXPECT_EQ(r.at(0).As<double>(), 7.0);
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
  options.scriptLoader = [](std::string_view name) -> std::optional<std::string> {
    if (name == "greeting") return std::string("return { text = 'hello' }");
    return std::nullopt;
  };
  LuaState state(options);
  EXPECT_EQ(state.Run("return require('greeting').text", "r").at(0).As<std::string>(), "hello");
  LuaCallResult missing = state.TryRun("return require('missing')", "r");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("missing"), std::string::npos) << missing.error;
}

class LuaLimits : public ::testing::Test {
 protected:
  static LuaOptions Limited() {
    LuaOptions options;
    options.instructionLimit = 1'000'000;
    options.memoryLimit = 4u << 20;
    return options;
  }
  void ExpectUsable() {
    auto r = state.Run("local t = {} for i = 1, 1000 do t[i] = i end return #t", "after");
    EXPECT_EQ(r.at(0).As<double>(), 1000.0);
  }
  LuaState state{Limited()};
};

TEST_F(LuaLimits, EndlessLoopIsStoppedByTheInstructionLimit) {
  LuaCallResult r = state.TryRun("local n = 0\nwhile true do n = n + 1 end", "spin");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.errorKind, LuaErrorKind::InstructionLimit);
  EXPECT_NE(r.error.find("instruction limit exceeded"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("spin:2:"), std::string::npos) << r.error;
  ExpectUsable();
}

TEST_F(LuaLimits, CatchingTheLimitErrorDoesNotKeepTheScriptAlive) {
  LuaCallResult r = state.TryRun(
      "while true do pcall(function() while true do end end) end", "stubborn");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.errorKind, LuaErrorKind::InstructionLimit);
  ExpectUsable();
}

TEST_F(LuaLimits, EndlessAllocationIsStoppedByTheMemoryLimit) {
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

TEST_F(LuaLimits, EachHostCallGetsItsOwnBudget) {
  LuaValue f = state.Run("return function() for i = 1, 100000 do end return true end", "f").at(0);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(f.PCall().ok) << "call " << i;  // 30 x about 300k instructions
}

TEST_F(LuaLimits, LimitsCanBeChangedOrSwitchedOff) {
  state.SetInstructionLimit(0);
  EXPECT_TRUE(state.TryRun("for i = 1, 3000000 do end", "long").ok);
  state.SetInstructionLimit(1000);
  EXPECT_EQ(state.TryRun("for i = 1, 3000000 do end", "long").errorKind, LuaErrorKind::InstructionLimit);
}

}  // namespace
}  // namespace fp
