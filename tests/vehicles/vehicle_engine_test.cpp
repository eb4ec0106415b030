// The engine sound record: power, pitch and throttle following their targets, what they do to
// the engine and throttle loops, the reset, the priorities, and the driver switching it on and off.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "vehicle_fixture.h"
#include "vehicles/vehicle_engine.h"

namespace fp::test {
namespace {

class EngineRecord : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Engine");
    main = go->AddComponent<AudioSource>();
    main->volume = 0.8f;
    main->pitch = 1.5f;
    main->priority = 100;
    throttleLoop = go->AddComponent<AudioSource>();
    throttleLoop->volume = 0.5f;
    throttleLoop->pitch = 2.0f;
    extra = go->AddComponent<AudioSource>();
    engine.throttleAudioSource = throttleLoop;
    engine.extraAudioSource = extra;
    // The sources must have their volume, pitch and priority before these two calls, because the
    // engine takes them over as the base values for later scaling.
    engine.SetAudioSource(main);
    engine.Reset();
  }
  void Run(float seconds, float dt = 0.1f) {
    // The allowance absorbs rounding in the summed float, so 1 s at 0.1 is 10 updates and not 11.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Update(dt);
  }
  VehicleEngine engine;
  AudioSource* main = nullptr;
  AudioSource* throttleLoop = nullptr;
  AudioSource* extra = nullptr;
};

TEST_F(EngineRecord, PowerRisesWhileOnAndDrivesTheEngineLoop) {
  EXPECT_FLOAT_EQ(engine.baseVolume, 0.8f);
  EXPECT_FLOAT_EQ(engine.basePitch, 1.5f);
  EXPECT_FLOAT_EQ(engine.baseThrottleVolume, 0.5f);
  EXPECT_FALSE(main->enabled());
  engine.targetPitch = 2.0f;
  Run(0.5f);
  // Off: power stays 0, so the loop is silent and pitched at 0 whatever the pitch target.
  EXPECT_FLOAT_EQ(engine.power, 0.0f);
  EXPECT_FLOAT_EQ(main->pitch, 0.0f);
  EXPECT_FLOAT_EQ(main->volume, 0.0f);
  EXPECT_FALSE(main->enabled());
  engine.enabled = true;
  Run(0.5f);
  EXPECT_NEAR(engine.power, 0.5f, 1e-5f);
  // Pitch moves at 1 per second even while the engine is off: 0.5 from the first half second and
  // 0.5 from this one.
  EXPECT_NEAR(engine.pitch, 1.0f, 1e-5f);
  EXPECT_NEAR(main->volume, 0.8f * 0.5f, 1e-5f);
  // The loop's pitch is scaled by power as well as by the engine pitch, 1.5 x 1 x 0.5 = 0.75, so a
  // starting engine winds up from 0.
  EXPECT_NEAR(main->pitch, 1.5f * 1.0f * 0.5f, 1e-5f);
  EXPECT_TRUE(main->enabled());
  Run(1.0f);
  EXPECT_FLOAT_EQ(engine.power, 1.0f);
  EXPECT_FLOAT_EQ(engine.pitch, 2.0f);
  engine.enabled = false;
  Run(1.0f);
  EXPECT_FLOAT_EQ(engine.power, 0.0f);
  EXPECT_FALSE(main->enabled());
}

TEST_F(EngineRecord, APitchTargetOfTwoIsReachedOneSecondAfterItWasSetFromOne) {
  engine.enabled = true;
  Run(1.0f);
  ASSERT_FLOAT_EQ(engine.pitch, 1.0f);
  engine.targetPitch = 2.0f;
  // 1 per second from 1 gives 1.9 here; the last update lands on 2 and does not overshoot.
  Run(0.9f);
  EXPECT_LT(engine.pitch, 2.0f);
  Run(0.1f);
  EXPECT_FLOAT_EQ(engine.pitch, 2.0f);
}

TEST_F(EngineRecord, TheThrottleLoopFollowsTheThrottleAndStaysSilentInReverse) {
  struct Case {
    // Volume is the base 0.5 times the throttle, held at 0 in reverse. Pitch is the base 2 times
    // (1 + throttle) / 2, so half throttle gives 1.5 and full reverse 0.
    float target, volume, pitch;
  } cases[] = {{1.0f, 0.5f, 2.0f}, {0.5f, 0.25f, 1.5f}, {-1.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    engine.targetThrottle = c.target;
    Run(1.0f);  // 2 per second: every target is reached
    EXPECT_FLOAT_EQ(engine.throttle, c.target);
    EXPECT_FLOAT_EQ(throttleLoop->volume, c.volume) << c.target;
    EXPECT_FLOAT_EQ(throttleLoop->pitch, c.pitch) << c.target;
  }
}

TEST_F(EngineRecord, WithoutAudioControlTheEngineLoopIsLeftAloneButTheThrottleStillFollows) {
  engine.controlAudio = false;
  main->volume = 0.3f;
  main->pitch = 0.9f;
  main->SetEnabled(true);
  engine.enabled = true;
  engine.targetThrottle = 1.0f;
  Run(1.0f);
  EXPECT_FLOAT_EQ(main->volume, 0.3f);
  EXPECT_FLOAT_EQ(main->pitch, 0.9f);
  EXPECT_TRUE(main->enabled());
  EXPECT_FLOAT_EQ(throttleLoop->volume, 0.5f);
  // Reset also respects controlAudio and leaves the engine loop as it is, while the power still
  // goes back to 0.
  engine.Reset();
  EXPECT_FLOAT_EQ(main->volume, 0.3f);
  EXPECT_FLOAT_EQ(engine.power, 0.0f);
  EXPECT_FLOAT_EQ(engine.throttle, 1.0f);  // the reset leaves the throttle
}

TEST_F(EngineRecord, ThePlayerInsideRaisesEveryPriorityAndLeavingRestoresThemApart) {
  engine.PrioritizeAudioSource();
  EXPECT_EQ(main->priority, 1);
  EXPECT_EQ(extra->priority, 1);
  EXPECT_EQ(throttleLoop->priority, 1);
  engine.ResetAudioSourcePriority();
  EXPECT_EQ(main->priority, 100);
  // The extra and throttle sources come back as offsets from the main priority, 100 + 2 and 100 +
  // 1, not as values of their own, so no two are equal.
  EXPECT_EQ(extra->priority, 102);
  EXPECT_EQ(throttleLoop->priority, 101);
}

using VehicleEngineOnDriver = VehicleTest;

TEST_F(VehicleEngineOnDriver, TheDriverSwitchesTheEngineOnAndOffButAPassengerDoesNot) {
  Vehicle* car = SpawnCar();
  ASSERT_TRUE(car->engine.audio);
  EXPECT_FALSE(car->engine.enabled);
  Actor* passenger = LightSoldier(0, Vector3(3, 0, 0));
  ASSERT_TRUE(passenger->EnterSeat(car->seats[1].get(), false));
  EXPECT_FALSE(car->engine.enabled);
  Actor* driver = LightSoldier(0, Vector3(4, 0, 0));
  ASSERT_TRUE(driver->EnterSeat(car->seats[0].get(), false));
  EXPECT_TRUE(car->engine.enabled);
  EXPECT_TRUE(car->hasHadDriver);
  Step(25);  // half a second
  // 25 frames of 0.02 s raise the power at 1 per second to 0.5; the tolerance covers one frame
  // more or less.
  EXPECT_NEAR(car->engine.power, 0.5f, 0.03f);
  driver->LeaveSeat(false);
  EXPECT_FALSE(car->engine.enabled);
  EXPECT_TRUE(car->hasHadDriver);
}

}  // namespace
}  // namespace fp::test
