// Listeners changing the listener list while the event is being raised.
#include "engine/object/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fp::test {
namespace {

TEST(EventTest, ListenerRemovedDuringARaiseIsNotCalledAfterwards) {
  Event<int> e;
  std::vector<std::string> calls;
  int second = 0, third = 0;
  e.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.RemoveListener(third);  // later in this same raise
  });
  second = e.AddListener([&](int v) {
    calls.push_back("second " + std::to_string(v));
    e.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  third = e.AddListener([&](int v) { calls.push_back("third " + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  e.RemoveListener(second);
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(EventTest, ClearingDuringARaiseStopsTheRestAndACopyKeepsItsOwn) {
  Event<> e;
  int calls = 0;
  e.AddListener([&] {
    ++calls;
    e.RemoveAllListeners();
  });
  e.AddListener([&] { ++calls; });
  Event<> copy = e;
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.listenerCount(), 0);
  EXPECT_EQ(copy.listenerCount(), 2);
  calls = 0;
  copy.Invoke();  // its first listener clears `e`, not the copy
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace fp::test
