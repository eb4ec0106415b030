// The boat on the sea (buoyancy, drive only while afloat, the in-water rule for the AI, sinking)
// and the planing hull's lowest point, lift and splashes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "air_water_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/render/particle_system.h"
#include "vehicles/boat.h"
#include "vehicles/water_planing.h"
#include "world/sound_bank.h"

namespace fp::test {
namespace {

class BoatTest : public AirWaterTest {
 protected:
  // A code-built boat with four sample points at the corners of its hull, `sampleY` below or
  // above its origin, its body free of gravity unless `gravity` is set.
  Boat* MakeBoat(const Vector3& at, float sampleY = -0.5f, bool gravity = false) {
    Boat* b = Make<Boat>(at, [&](Boat& x) {
      for (float sx : {-1.0f, 1.0f})
        for (float sz : {-2.0f, 2.0f}) {
          GameObject* s = GameObject::Create("Sampler");
          s->transform()->SetParent(x.transform(), false);
          s->transform()->SetLocalPosition(Vector3(sx, sampleY, sz));
          x.floatingSamplers.emplace_back(s->transform());
        }
    });
    Body(b)->SetUseGravity(gravity);
    return b;
  }
};

TEST_F(BoatTest, OneSubmergedSamplePointLiftsButIsNotAfloatTwoAreAndTheBoatDrives) {
  Sea();
  Boat* b = MakeBoat(Vector3(0, 2, 0), 0.0f);
  // Only the front left sample point reaches the water.
  b->floatingSamplers[1]->SetLocalPosition(Vector3(-1, -2.3f, 2));
  Body(b)->SetIsKinematic(true);
  Pilot* p = Board(b);
  p->wheel = Vector2(0, 1);
  Step(2);
  EXPECT_EQ(b->submergedSamplers, 1);
  EXPECT_FALSE(b->inWater);
  EXPECT_FLOAT_EQ(b->engine.targetPitch, 0.7f);  // a driver, but no drive
  b->floatingSamplers[3]->SetLocalPosition(Vector3(1, -2.3f, 2));
  Step(1);
  EXPECT_EQ(b->submergedSamplers, 2);
  EXPECT_TRUE(b->inWater);
  EXPECT_FLOAT_EQ(b->engine.targetPitch, 1.3f);
  // Without a driver the engine falls silent.
  p->actor->LeaveSeat(false);
  Step(1);
  EXPECT_FLOAT_EQ(b->engine.targetPitch, 0.0f);
}

TEST_F(BoatTest, FullThrottleDrivesAtSpeedAndFullReverseAtHalfOfIt) {
  Sea();
  for (auto [throttle, velocity] : {std::pair{1.0f, 5.0f}, {-1.0f, -2.5f}, {0.5f, 2.5f}})
    EXPECT_FLOAT_EQ(Make<Boat>(Vector3(0, -50, 0))->DriveAcceleration(throttle), velocity) << throttle;
  for (auto [throttle, velocity] : {std::pair{1.0f, 5.0f}, {-1.0f, -2.5f}}) {
    Boat* b = MakeBoat(Vector3(throttle * 50.0f, 0, 0), -0.5f, true);
    Pilot* p = Board(b);
    Step(100);  // afloat, bobbing without drag
    ASSERT_TRUE(b->inWater);
    p->wheel = Vector2(0, throttle);
    Body(b)->SetVelocity(Vector3(0, Body(b)->velocity().y, 0));
    Step(50);
    EXPECT_NEAR(Body(b)->velocity().z, velocity, 0.05f) << throttle;
    EXPECT_NEAR(Body(b)->velocity().x, 0.0f, 1e-3f);
  }
}

TEST_F(BoatTest, SteeringTurnsALevelBoatAboutItsUpAxis) {
  Sea();
  Boat* b = MakeBoat(Vector3(0, 0, 0));
  Pilot* p = Board(b);
  Step(2);
  p->wheel = Vector2(1, 0);
  Step(10);
  const Vector3 w = Body(b)->angularVelocity();
  EXPECT_NEAR(w.y, 5.0f * 0.2f, 0.05f);
  EXPECT_NEAR(w.x, 0.0f, 1e-3f);
  EXPECT_NEAR(w.z, 0.0f, 1e-3f);
}

TEST_F(BoatTest, InWaterMeansAfloatAndNearlyStillAndLastsTwoSecondsAfterLeavingTheWater) {
  Sea();
  Boat* b = MakeBoat(Vector3(0, 0, 0));
  EXPECT_FALSE(b->IsInWater());  // never afloat yet
  Body(b)->SetVelocity(Vector3(0, 0, 10));
  Step(1);
  Body(b)->SetVelocity(Vector3(0, 0, 10));
  EXPECT_FALSE(b->IsInWater());  // cruising
  Body(b)->SetVelocity(Vector3(0, 0, 0.05f));
  EXPECT_TRUE(b->IsInWater());  // drifting to a stop
  // Lifted out of the water, it stays "in water" for two seconds.
  Body(b)->SetIsKinematic(true);
  b->transform()->SetPosition(Vector3(0, 50, 0));
  Body(b)->SetPosition(Vector3(0, 50, 0));
  Step(95);
  EXPECT_FALSE(b->inWater);
  EXPECT_TRUE(b->IsInWater());
  Step(10);
  EXPECT_FALSE(b->IsInWater());
  EXPECT_TRUE(b->IsWatercraft());
}

TEST_F(BoatTest, ADestroyedBoatLosesBuoyancyOverItsSinkTimeWhileARandomRollGrows) {
  Sea();
  Random::InitState(7);
  Boat* b = MakeBoat(Vector3(0, 0, 0));
  Step(1);
  EXPECT_FLOAT_EQ(b->buoyancy, 15.0f);
  b->Die(nullptr);
  EXPECT_TRUE(b->sinking);
  EXPECT_GE(b->sinkTimer.lifetime, 5.0f);
  EXPECT_LE(b->sinkTimer.lifetime, 10.0f);
  EXPECT_NEAR(Vector3(b->sinkTorque.x, b->sinkTorque.y * 10.0f, b->sinkTorque.z).magnitude(), 5.0f, 1e-3f);
  Step(1);
  EXPECT_NEAR(b->buoyancy, 15.0f, 0.1f);
  const int half = static_cast<int>(b->sinkTimer.lifetime * 25.0f);
  Step(half - 1);
  EXPECT_NEAR(b->buoyancy, 12.0f, 0.1f);
  Step(half + 5);
  EXPECT_FLOAT_EQ(b->buoyancy, 9.0f);
  EXPECT_GT(Body(b)->angularVelocity().magnitude(), 0.1f);
}

TEST_F(BoatTest, ThePlaningHullsLowestPointLiesOnItsRolledEllipse) {
  GameObject* go = GameObject::Create("Hull");
  WaterPlaning* w = go->AddComponent<WaterPlaning>();
  struct Case {
    Vector3 euler, offset;
  } cases[] = {
      {Vector3(0, 0, 0), Vector3(0, -2, 0)},      // straight down by `height`
      {Vector3(0, 0, 90), Vector3(0, -3, 0)},     // on its side `width` is vertical
      {Vector3(0, 90, 0), Vector3(0, -2, 0)},     // yaw does not move it down
      {Vector3(30, 0, 0), Vector3(0, -2 * std::cos(0.5236f), -2 * std::sin(0.5236f))},
  };
  for (const Case& c : cases) {
    go->transform()->SetEulerAngles(c.euler);
    EXPECT_NEAR((w->LowestPointOffset() - c.offset).magnitude(), 0.0f, 1e-3f) << c.euler.x << " " << c.euler.z;
  }
  // Rolled 45 degrees, the lowest point swings sideways and lies between the two semi-axes.
  go->transform()->SetEulerAngles(Vector3(0, 0, 45));
  const Vector3 p = w->LowestPointOffset();
  EXPECT_GT(std::fabs(p.x), 0.1f);
  EXPECT_GT(-p.y, 2.0f);
  EXPECT_LT(-p.y, 3.0f);
}

TEST_F(BoatTest, PlaningLiftsAboveTheThresholdSpeedAndSplashesOnHardImpacts) {
  GameObject* go = GameObject::Create("Hull");
  WaterPlaning* w = go->AddComponent<WaterPlaning>();
  struct Case {
    float speed, depth, lift;
  } cases[] = {{7.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.0f}, {12.0f, 1.0f, 5.0f}, {12.5f, 1.0f, 5.5f}, {12.0f, 0.25f, 2.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(w->Lift(c.speed, c.depth), c.lift) << c.speed << " " << c.depth;

  Sea();
  Boat* b = Make<Boat>(Vector3(0, 0, 0));  // no sample points: only the planing hull lifts it
  Body(b)->SetUseGravity(false);
  GameObject* hull = GameObject::Create("Planing");
  hull->SetActive(false);
  hull->transform()->SetParent(b->transform(), false);
  hull->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));  // lowest point 0.5 m under the sea
  WaterPlaning* planing = hull->AddComponent<WaterPlaning>();
  planing->floatDepth = 0.5f;
  ParticleSystem* splash = hull->AddComponent<ParticleSystem>();
  splash->playOnAwake = false;
  // Two clips: each play switches the bank's last clip, which counts the plays.
  AudioSource* source = hull->AddComponent<AudioSource>();
  source->playOnAwake = false;
  SoundBank* bank = hull->AddComponent<SoundBank>();
  bank->audioSource = source;
  bank->clips = {AudioClip::Tone("splash a", 440.0f, 0.1f), AudioClip::Tone("splash b", 660.0f, 0.1f)};
  struct {
    int played = 0;
  } output;
  planing->highImpactParticles = splash;
  planing->highImpactSoundBank = bank;
  hull->SetActive(true);
  int lastClip = -1;
  auto run = [&](int steps, float speed) {
    for (int i = 0; i < steps; ++i) {
      Body(b)->SetPosition(Vector3());
      Body(b)->SetVelocity(Vector3(0, 0, speed));
      Step(1);
      if (lastClip < 0) lastClip = bank->lastClipIndex;  // the clip the bank starts with
      if (bank->lastClipIndex != lastClip) {
        ++output.played;
        lastClip = bank->lastClipIndex;
      }
    }
  };
  run(5, 12.0f);
  EXPECT_NEAR(planing->lift, 5.0f, 1e-3f);
  EXPECT_FALSE(splash->isPlaying());
  EXPECT_FALSE(bank->IsPlaying());
  const int before = bank->lastClipIndex;
  run(1, 12.5f);
  EXPECT_NEAR(planing->lift, 5.5f, 1e-3f);
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_NE(bank->lastClipIndex, before) << "one sound";
  run(14, 12.5f);  // 0.28 s later: no second sound yet
  EXPECT_NE(bank->lastClipIndex, before);
  run(2, 12.5f);
  EXPECT_EQ(bank->lastClipIndex, before) << "the second sound";
}

}  // namespace
}  // namespace fp::test
