/*
 * Checks the dispatcher's two timers by stepping frames of 0.02 s: a single retry slot that fires
 * after a real-time wait, and a reward queue that lets one request out at a time. The retry slot
 * outlives the dispatcher it was registered on.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {

class Dispatcher : public test::AdsTest {};

TEST_F(Dispatcher, ARetryFiresOnceAfterMoreThanASecondOfRealTime) {
  int fired = 0;
  listener->Register([&] { ++fired; });
  Time::SetTimeScale(0.0f);  // a paused game does not delay it
  // The 51st frame falls exactly 1.0 s after the registration, which is not yet more than a
  // second; the 52nd, at 1.02 s, fires.
  Step(51, 0.02f);
  EXPECT_EQ(fired, 0);
  Step(1, 0.02f);
  EXPECT_EQ(fired, 1);
  Step(100, 0.02f);
  EXPECT_EQ(fired, 1);
  Time::SetTimeScale(1.0f);
}

TEST_F(Dispatcher, ClearCancelsAndASecondRegistrationReplacesAndRestartsTheWait) {
  int first = 0, second = 0;
  listener->Register([&] { ++first; });
  Step(30, 0.02f);
  listener->Register([&] { ++second; });
  // By the end of these frames 1.2 s have passed since the first registration but 0.6 s since the
  // second; 30 more bring the second to 1.2 s.
  Step(30, 0.02f);
  EXPECT_EQ(first + second, 0) << "the wait restarted";
  Step(30, 0.02f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  listener->Register([&] { ++first; });
  listener->Clear();
  Step(100, 0.02f);
  EXPECT_EQ(first, 0);
}

TEST_F(Dispatcher, RewardRequestsLeaveThePacedQueueAboutEverySevenTenths) {
  const float start = Time::realtimeSinceStartup();
  for (int i = 0; i < 3; ++i) listener->RequestReward(EADSDKType::CSJReward);
  std::vector<float> taken;
  for (int frame = 0; frame < 150; ++frame) {
    const int before = listener->rewardsTaken;
    Step(1, 0.02f);
    if (listener->rewardsTaken > before) taken.push_back(Time::realtimeSinceStartup() - start);
    // Frame 40 is about 0.82 s in: one request has left and two still wait. Four gaps of about
    // 0.72 s end near 2.9 s, inside the loop's 3 s.
    if (frame == 40) listener->RequestReward(EADSDKType::GDTReward);  // a busy queue: no new wait
  }
  ASSERT_EQ(taken.size(), 4u);
  // The first 0.7 s after it arrived, each next one a little over 0.7 s after the one before.
  for (int i = 0; i < 4; ++i) {
    const float gap = taken[i] - (i ? taken[i - 1] : 0.0f);
    EXPECT_GT(gap, 0.7f) << i;
    EXPECT_LT(gap, 0.75f) << i;
  }
  EXPECT_TRUE(listener->rewardQueue.empty());
}

TEST_F(Dispatcher, ARetryOutlivesItsDispatcherAndTheNextOneFiresItInItsFirstFrame) {
  int fired = 0;
  listener->Register([&] { ++fired; });
  Object::DestroyImmediate(mgr->gameObject());
  Step(100, 0.02f);
  EXPECT_EQ(fired, 0);
  // Nothing is registered again: the callback and the start of its wait were kept, so 2 s later
  // the wait is already over.
  GameObject::Create("Next")->AddComponent<ADMgrListener>();
  Step(1, 0.02f);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace fp
