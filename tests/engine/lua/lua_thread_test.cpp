// Coroutines driven from the host: yielded values, completion, errors and status.
#include <gtest/gtest.h>

#include <string>

#include "engine/lua/lua_state.h"

namespace fp {
namespace {

// Drives coroutines from the host through LuaThread and reads the outcome of each Resume from its
// result object. Resume arguments first become the function's parameters and later the results of
// the yield it was waiting in, while yielded or returned values travel back. `ok` separates
// success from an error, and `finished` separates a return from a yield. The tests also follow
// errors, the instruction limit and host callbacks across this boundary, and run ordinary scripts
// on the state afterwards.
TEST(LuaThread, YieldsThreeValuesAndResumesToCompletion) {
  LuaState state;
  LuaValue fn = state.Run(
      "return function(a)\n"
      "  local x = coroutine.yield(a, a + 1, a + 2)\n"
      "  return x * 2, 'done'\n"
      "end",
      "co").at(0);
  LuaThread co = state.NewThread(fn);
  // Creating the thread does not run the function; it waits at its start for the first Resume.
  EXPECT_EQ(co.Status(), LuaThreadStatus::Suspended);

  // The 1 arrives as `a`, so the yield delivers 1, 2 and 3.
  LuaResumeResult first = co.Resume(1);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_FALSE(first.finished);
  ASSERT_EQ(first.values.size(), 3u);
  EXPECT_EQ(first.values[0].As<double>(), 1.0);
  EXPECT_EQ(first.values[1].As<double>(), 2.0);
  EXPECT_EQ(first.values[2].As<double>(), 3.0);
  EXPECT_EQ(co.Status(), LuaThreadStatus::Suspended);

  // The 21 becomes the result of the pending yield and so the value of `x`, and the function
  // returns 21 * 2 = 42.
  LuaResumeResult last = co.Resume(21);
  ASSERT_TRUE(last.ok) << last.error;
  EXPECT_TRUE(last.finished);
  ASSERT_EQ(last.values.size(), 2u);
  EXPECT_EQ(last.values[0].As<double>(), 42.0);
  EXPECT_EQ(last.values[1].As<std::string>(), "done");
  EXPECT_EQ(co.Status(), LuaThreadStatus::Dead);

  // Resuming a finished coroutine is an ordinary failure in the result object and not an
  // exception.
  LuaResumeResult again = co.Resume();
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.error, "cannot resume a dead coroutine");
}

TEST(LuaThread, ErrorInsideIsReportedWithThePosition) {
  LuaState state;
  LuaValue fn = state.Run(
      "return function()\n"
      "  coroutine.yield()\n"
      "  local target = nil\n"
      "  return target.health\n"
      "end",
      "patrol").at(0);
  LuaThread co = state.NewThread(fn);
  ASSERT_TRUE(co.Resume().ok);
  LuaResumeResult r = co.Resume();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("patrol:4: attempt to index local 'target'"), std::string::npos) << r.error;
  EXPECT_NE(r.traceback.find("patrol:4"), std::string::npos) << r.traceback;
  EXPECT_EQ(co.Status(), LuaThreadStatus::Dead);
  // The error killed the coroutine, but the state that owns it goes on running scripts.
  EXPECT_TRUE(state.TryRun("return 1", "after").ok);
}

TEST(LuaThread, HostFunctionsAndLimitsInsideCoroutines) {
  LuaOptions options;
  options.instructionLimit = 100000;
  LuaState state(options);
  double total = 0;
  state.SetFunction("Add", [&](double v) { total += v; }, {"v"});
  LuaValue fn = state.Run(
      "return function()\n"
      "  for i = 1, 3 do Add(i) coroutine.yield(i) end\n"
      "  while true do end\n"
      "end",
      "worker").at(0);
  LuaThread co = state.NewThread(fn);
  // Each Resume calls Add once before it yields, so after three the total is 1 + 2 + 3 = 6.
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(co.Resume().ok);
  EXPECT_EQ(total, 6.0);
  // The fourth Resume leaves the for loop and enters the endless one, so the limit must hold
  // inside a coroutine as well.
  LuaResumeResult spin = co.Resume();
  EXPECT_FALSE(spin.ok);
  EXPECT_EQ(spin.errorKind, LuaErrorKind::InstructionLimit);
  // Script-made coroutines run under the same layer.
  auto r = state.Run(
      "local c = coroutine.create(function(a) local b = coroutine.yield(a + 1) return b * 3 end)\n"
      "local _, x = coroutine.resume(c, 1)\n"
      "local _, y = coroutine.resume(c, 5)\n"
      "return x, y, coroutine.status(c)",
      "script");
  EXPECT_EQ(r.at(0).As<double>(), 2.0);
  // The second resume passes 5 as the result of the yield, and 5 * 3 = 15 is returned.
  EXPECT_EQ(r.at(1).As<double>(), 15.0);
  EXPECT_EQ(r.at(2).As<std::string>(), "dead");
}

TEST(LuaThread, HostCallbacksIntoScriptsFromInsideACoroutine) {
  LuaState state;
  // The host function calls back into a script function while the coroutine is running.
  state.SetFunction("Apply", [](const LuaValue& f, double v) { return f.Call(v).at(0).As<double>(); }, {"f", "v"});
  LuaValue fn = state.Run(
      "return function()\n"
      "  local a = Apply(function(x) return x * 10 end, 4)\n"
      "  local b = coroutine.yield(a)\n"
      "  return Apply(function(x) error('callback failed') end, b)\n"
      "end",
      "cb").at(0);
  LuaThread co = state.NewThread(fn);
  // Apply has already returned 40 to the script when the yield happens, so no host frame is left
  // on the stack at that point.
  LuaResumeResult first = co.Resume();
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.values.at(0).As<double>(), 40.0);
  LuaResumeResult second = co.Resume(1);
  EXPECT_FALSE(second.ok);
  // The error crosses the host function on its way out and must keep the line of the script
  // callback where it began.
  EXPECT_NE(second.error.find("cb:4: callback failed"), std::string::npos) << second.error;
  EXPECT_EQ(state.Run("return 2 + 2", "after").at(0).As<double>(), 4.0);
}

}  // namespace
}  // namespace fp
