/*
 * Runs timers against a clock that the tests move by hand and compares what they report before, at
 * and after expiry. A timer stores an end time when started, and its readings come from that end
 * and the current time. TrueDone is a plain test of expiry, while Done also spends a one-time
 * report and so depends on how often it was asked. Copies, pausing and timers that were not
 * started are covered as well.
 */
#include "core/timed_action.h"

#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class TimedActionTest : public test::EngineTest {
 protected:
  // Advances the clocks by whole half seconds (exact in binary floating point).
  void Advance(float seconds) { Step(static_cast<int>(seconds * 2.0f), 0.5f); }
};

TEST_F(TimedActionTest, RunningTimerReportsItsProgress) {
  Advance(10.0f);
  TimedAction timer(2.0f);
  timer.Start();
  EXPECT_FLOAT_EQ(timer.GetEnd(), 12.0f);

  struct Case {
    float at;
    float remaining, elapsed, ratio;
    bool trueDone;
  };
  const Case cases[] = {
      {10.0f, 2.0f, 0.0f, 0.0f, false},
      {11.0f, 1.0f, 1.0f, 0.5f, false},
      {11.5f, 0.5f, 1.5f, 0.75f, false},
      {12.0f, 0.0f, 2.0f, 1.0f, true},
      {13.0f, -1.0f, 3.0f, 1.0f, true},
  };
  // The rows must stay in rising time and on half seconds, since Advance takes the difference to
  // the clock and cuts it to whole 0.5 steps. At 13 the timer is one second past its end of 12:
  // Remaining goes to -1 and Elapsed to 3, but Ratio stops at 1.
  for (const Case& c : cases) {
    Advance(c.at - Time::time());
    SCOPED_TRACE(c.at);
    EXPECT_FLOAT_EQ(timer.Remaining(), c.remaining);
    EXPECT_FLOAT_EQ(timer.Elapsed(), c.elapsed);
    EXPECT_FLOAT_EQ(timer.Ratio(), c.ratio);
    EXPECT_EQ(timer.TrueDone(), c.trueDone);
  }
}

TEST_F(TimedActionTest, DoneIsFalseOnTheFirstQueryAfterExpiryThenTrue) {
  Advance(10.0f);
  TimedAction timer(2.0f);
  timer.Start();
  Advance(1.5f);
  EXPECT_FALSE(timer.Done());
  EXPECT_FALSE(timer.Done());  // still running: no report spent
  Advance(0.5f);
  EXPECT_TRUE(timer.TrueDone());
  // The first Done after expiry still says false although TrueDone is already true; from the
  // second on it says true.
  EXPECT_FALSE(timer.Done());
  EXPECT_TRUE(timer.Done());
  EXPECT_TRUE(timer.Done());

  // A restart arms the report again.
  timer.StartLifetime(1.0f);
  EXPECT_FLOAT_EQ(timer.lifetime, 1.0f);
  Advance(1.0f);
  EXPECT_FALSE(timer.Done());
  EXPECT_TRUE(timer.Done());
}

TEST_F(TimedActionTest, IdleTimersReadDoneAtOnceButZeroFilledOnesReportOnce) {
  Advance(3.0f);
  struct Case {
    const char* name;
    TimedAction timer;
    bool firstDone, secondDone;
  };
  TimedAction stopped(5.0f);
  stopped.Start();
  stopped.Stop();
  Case cases[] = {
      {"constructed", TimedAction(5.0f), true, true},
      {"stopped while running", stopped, true, true},
      {"zero-filled", TimedAction(), false, true},
  };
  // Taken by reference, since Done changes the timer and the second call must see what the first
  // one left.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.timer.TrueDone());
    EXPECT_EQ(c.timer.Done(), c.firstDone);
    EXPECT_EQ(c.timer.Done(), c.secondDone);
  }
  TimedAction fresh(5.0f);
  EXPECT_FLOAT_EQ(fresh.Ratio(), 1.0f);
  // A timer that was not started has an end of 0, so at time 3 it reads 0 - 3 = -3.
  EXPECT_FLOAT_EQ(fresh.Remaining(), -3.0f);
}

TEST_F(TimedActionTest, UnscaledTimerRunsWhilePausedAndScaledDoesNot) {
  TimedAction scaled(1.0f, false);
  TimedAction unscaled(1.0f, true);
  scaled.Start();
  unscaled.Start();
  // Scaled time stands still from here, so two seconds finish the unscaled timer and leave the
  // scaled one at ratio 0.
  Time::SetTimeScale(0.0f);
  Advance(2.0f);
  EXPECT_FALSE(scaled.TrueDone());
  EXPECT_FLOAT_EQ(scaled.Ratio(), 0.0f);
  EXPECT_TRUE(unscaled.TrueDone());
  Time::SetTimeScale(1.0f);
}

TEST_F(TimedActionTest, CopiesRunIndependently) {
  TimedAction a(2.0f);
  a.Start();
  // Copied while running, so b starts with the same end; restarting b for 10 seconds must not move
  // the end of a.
  TimedAction b = a;
  b.StartLifetime(10.0f);
  Advance(2.0f);
  EXPECT_TRUE(a.TrueDone());
  EXPECT_FALSE(b.TrueDone());
}

}  // namespace
}  // namespace fp
