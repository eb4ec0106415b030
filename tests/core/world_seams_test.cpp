/*
 * Checks world helpers that act on objects from outside: lift from water, the reset of a body with
 * broken coordinates, timed removal, and the reporting of mod exceptions. Each test builds its own
 * objects, lets the helper run directly or through Step, and reads back positions, log entries or
 * console lines. The fixture supplies a flat sea, so depths can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/random.h"
#include "engine/runtime/log.h"
#include "mods/mod_manager.h"
#include "scripting/script_console.h"
#include "support/engine_fixture.h"
#include "world/auto_destroy.h"
#include "world/floating_rigidbody.h"
#include "world/rigidbody_failsafe.h"
#include "world/water_level.h"

namespace fp {
namespace {

class WorldTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    water = GameObject::Create("sea")->AddComponent<WaterLevel>();
    water->waveAmplitude = 0.0f;  // exact depths
  }
  // Makes a bare object at the given point and hands back its transform, which serves as a sample
  // point.
  Transform* Sampler(const Vector3& p) {
    GameObject* go = GameObject::Create("sampler");
    go->transform()->SetPosition(p);
    return go->transform();
  }
  WaterLevel* water = nullptr;
};

TEST_F(WorldTest, FloatingPhysicsSharesTheLiftAmongSamplePoints) {
  // Sea at y = 0; float depth 2; acceleration 8; four sample points.
  std::vector<Transform*> samplers = {Sampler({0, -1, 0}), Sampler({1, -5, 0}), Sampler({2, 1, 0}), Sampler({3, 0, 0})};
  struct Push {
    Vector3 accel, at;
  };
  std::vector<Push> pushes;
  // The callback records the pushes instead of moving a body. Lift is 8 times depth over float
  // depth, capped at 1, shared among the 4 points: depth 1 gives 8 * 0.5 / 4 = 1, and depth 5 is
  // capped and gives 2. The point above the sea is skipped, but the one exactly at the surface
  // counts as wet with a lift of 0.
  int wet = FloatingRigidbody::ApplyFloatingPhysics(
      samplers, [&](const Vector3& a, const Vector3& at) { pushes.push_back({a, at}); }, 2.0f, 8.0f);
  EXPECT_EQ(wet, 3);
  ASSERT_EQ(pushes.size(), 3u);
  struct Want {
    float lift;
    Vector3 at;
  };
  // Each push is applied one unit above its sample point, so the sampler at y = -5 is pushed at y
  // = -4.
  const Want want[] = {{8.0f * 0.5f / 4, {0, 0, 0}}, {8.0f * 1.0f / 4, {1, -4, 0}}, {0.0f, {3, 1, 0}}};
  for (size_t i = 0; i < pushes.size(); ++i) {
    EXPECT_FLOAT_EQ(pushes[i].accel.y, want[i].lift) << i;
    EXPECT_FLOAT_EQ(pushes[i].accel.x, 0.0f);
    EXPECT_TRUE(pushes[i].at == want[i].at) << i;
  }
  // Without sample points there is nothing to divide by or to push, so the null callback is not
  // called.
  EXPECT_EQ(FloatingRigidbody::ApplyFloatingPhysics({}, nullptr, 2.0f, 8.0f), 0);
}

TEST_F(WorldTest, FailsafeResetsANonFiniteBodyAndEverythingUnderIt) {
  LogCapture log;
  GameObject* car = GameObject::Create("jeep");
  GameObject* wheel = GameObject::Create("wheel");
  wheel->transform()->SetParent(car->transform());
  wheel->transform()->SetLocalPosition({1, 0, 0});
  auto* failsafe = car->AddComponent<RigidbodyFailsafe>();

  car->transform()->SetPosition({5, 5, 5});
  Step();
  // A finite position must not set it off, whatever its value here.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float v : bad) {
    log.Clear();
    car->transform()->SetPosition({1, v, 1});
    // Turned as well, so that the check for the identity rotation below proves a reset.
    car->transform()->SetRotation(Quaternion::AngleAxis(30, Vector3::up()));
    Step();  // one fixed step at least
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody failsafe triggered on jeep"));
    EXPECT_TRUE(car->transform()->position() == Vector3(0, 10, 0));
    // The wheel started one unit to the side of the car. Sharing the car's position now means that
    // its local offset was cleared too.
    EXPECT_TRUE(wheel->transform()->position() == Vector3(0, 10, 0));
    EXPECT_NEAR(Quaternion::Angle(car->transform()->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
  }
  EXPECT_FALSE(failsafe->Check());
}

TEST_F(WorldTest, AutoDestroyRemovesItsObjectAfterTheDuration) {
  GameObject* splash = GameObject::Create("splash");
  splash->AddComponent<AutoDestroy>()->duration = 1.0f;
  Ref<GameObject> ref(splash);
  // Four steps make 0.8 seconds and three more make 1.4, so both checks keep clear of the exact
  // end at 1.0, which sums of 0.2 may miss by rounding.
  Step(4, 0.2f);
  EXPECT_TRUE(ref);
  Step(3, 0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, ModExceptionsReachTheConsoleOnlyWhileTestingAContentMod) {
  ScriptConsole* console = GameObject::Create("console")->AddComponent<ScriptConsole>();
  struct Case {
    bool testing;
    size_t lines;
  };
  // Both rows share one console whose lines add up, so the row that expects none has to come
  // first. With testing on, the exception and the plain text add one line each.
  for (Case c : {Case{false, 0}, Case{true, 2}}) {
    ModManager::testingContentMod = c.testing;
    EXPECT_NO_THROW(ModManager::HandleModException(std::runtime_error("muzzle is missing")));
    EXPECT_NO_THROW(ModManager::HandleModException("particles"));
    EXPECT_EQ(console->lines().size(), c.lines);
  }
  EXPECT_NE(console->lines()[0].find("muzzle is missing"), std::string::npos);
}

}  // namespace
}  // namespace fp
