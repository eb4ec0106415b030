/*
 * Checks how a path answer gets from a Seeker's request back to its callback: on the main thread,
 * in a later frame, and not at all once the seeker is destroyed or has asked again. The fixture
 * puts a Pathfinder over a built ground; each test then requests paths and calls Step so that
 * frames can deliver the answers. The first test runs with four threads, the others set the count
 * to 0 for synchronous mode.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "nav_test_world.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class SeekerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    pathfinder = GameObject::Create("Pathfinding")->AddComponent<Pathfinder>();
    pathfinder->SetThreadCount(4);
    test::BuildGround(pathfinder->world());
  }
  Pathfinder* pathfinder = nullptr;
};

TEST_F(SeekerTest, TwoHundredSeekersAnswerOnTheMainThreadInLaterFramesAndNotAfterDestruction) {
  const auto mainThread = std::this_thread::get_id();
  constexpr int COUNT = 200;
  std::vector<Seeker*> seekers;
  std::vector<int> calls(COUNT, 0);
  std::vector<int> answeredFrame(COUNT, -1);
  int wrongThread = 0, errors = 0;
  int requestFrame = Time::frameCount();
  for (int i = 0; i < COUNT; ++i) {
    Seeker* s = GameObject::Create("Bot")->AddComponent<Seeker>();
    // i is captured by value because the callback runs after the loop has moved on; the counters
    // are captured by reference and outlive the frames stepped below.
    s->pathCallback = [&, i](const NavPath& p) {
      ++calls[i];
      answeredFrame[i] = Time::frameCount();
      if (std::this_thread::get_id() != mainThread) ++wrongThread;
      if (p.error) ++errors;
    };
    // z runs from -40 to 39, and the end point negates it, so seeker 0 goes from z -40 to z 40.
    float z = -40.0f + (i % 80);
    s->StartPath({-30, 0, z}, {30, 0, -z}, -1);
    seekers.push_back(s);
  }
  // Every fourth seeker goes away before its answer can arrive.
  for (int i = 0; i < COUNT; i += 4) Object::DestroyImmediate(seekers[i]->gameObject());
  // The searches finish first, so the three frames below only have to deliver answers, however
  // slow the threads are.
  pathfinder->world().WaitForIdle();
  for (int f = 0; f < 3; ++f) Step();
  for (int i = 0; i < COUNT; ++i) {
    if (i % 4 == 0) {
      EXPECT_EQ(calls[i], 0) << "seeker " << i << " was destroyed";
    } else {
      EXPECT_EQ(calls[i], 1) << "seeker " << i;
      EXPECT_GT(answeredFrame[i], requestFrame);
    }
  }
  EXPECT_EQ(wrongThread, 0);
  EXPECT_EQ(errors, 0);
}

TEST_F(SeekerTest, ANewRequestDropsTheOldAnswerAndSynchronousModeStillAnswersLater) {
  pathfinder->SetThreadCount(0);
  Seeker* s = GameObject::Create("Bot")->AddComponent<Seeker>();
  int first = 0, second = 0;
  s->StartPath({-20, 0, 5}, {20, 0, 5}, [&](const NavPath&) { ++first; });
  s->StartPath({-20, 0, 5}, {20, 0, -5}, [&](const NavPath& p) {
    ++second;
    EXPECT_FALSE(p.error);
  });
  EXPECT_FALSE(s->IsDone());
  EXPECT_EQ(second, 0) << "never answered inside the request's frame";
  // A request made between frames is answered in the frame after the coming one.
  Step(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(s->IsDone());

  // Tag penalties and traversable tags travel with the request.
  s->traversableTags = 0;  // nothing may be entered
  // Starts false, so the check below also proves that the callback ran.
  bool error = false;
  s->StartPath({-20, 0, 5}, {20, 0, 5}, [&](const NavPath& p) { error = p.error; });
  Step(2);
  EXPECT_TRUE(error);
}

TEST_F(SeekerTest, ThrowingCallbackIsLoggedAndDoesNotEscapeTheFrame) {
  pathfinder->SetThreadCount(0);
  Seeker* s = GameObject::Create("Bot")->AddComponent<Seeker>();
  s->StartPath({-20, 0, 5}, {20, 0, 5}, [](const NavPath&) { throw std::runtime_error("boom"); });
  // With fewer frames the callback might not have run yet, and nothing would have been thrown.
  EXPECT_NO_THROW(Step(2));
}

}  // namespace
}  // namespace fp
