// The run's reset: callbacks added by whatever keeps run-wide state run on every Engine::Reset,
// in the order they were added, after the scenes and objects are gone; one that throws is logged
// and the rest still run.
#include "engine/runtime/run_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"

namespace fp::test {
namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
int& Counter() {
  static int counter = 0;
  return counter;
}
int& ObjectsSeenAtReset() {
  static int seen = -1;
  return seen;
}

// Added while the test program's statics are set up, as the game's folders add theirs.
const bool kFirst = RunReset::Add("test first", [] {
  Calls().push_back("first");
  ObjectsSeenAtReset() = GameObject::Find("Left over") ? 1 : 0;
});
const bool kThrows = RunReset::Add("test throws", [] {
  Calls().push_back("throws");
  throw std::runtime_error("broken reset");
});
const bool kCounter = RunReset::Add("test counter", [] {
  Calls().push_back("counter");
  Counter() = 0;
});

TEST(RunResetTest, EveryCallbackRunsInOrderOnEngineResetAfterTheObjectsAreGone) {
  ASSERT_TRUE(kFirst && kThrows && kCounter);
  Engine::Reset();
  Counter() = 41;
  GameObject::Create("Left over");
  Calls().clear();
  LogCapture log;
  Log::SetEcho(false);
  Engine::Reset();
  Log::SetEcho(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first", "throws", "counter"}));
  EXPECT_EQ(Counter(), 0) << "a callback after a throwing one still ran";
  EXPECT_EQ(ObjectsSeenAtReset(), 0) << "the objects are destroyed before the callbacks run";
  EXPECT_TRUE(log.Contains("test throws")) << "the failing callback is named";
  EXPECT_TRUE(log.Contains("broken reset"));
  const std::vector<std::string> names = RunReset::Names();
  const auto first = std::find(names.begin(), names.end(), "test first");
  const auto counter = std::find(names.begin(), names.end(), "test counter");
  ASSERT_NE(first, names.end());
  ASSERT_NE(counter, names.end());
  EXPECT_LT(first, counter);
}

}  // namespace
}  // namespace fp::test
