// The developer components that have an effect: the level tester's single manager, the animation
// test's once-a-second trigger, the geometry probe and the renaming dummy.
#include <gtest/gtest.h>

#include "core/base_dummy_obj.h"
#include "core/level_tester.h"
#include "core/test_animation.h"
#include "core/test_s_math.h"
#include "core/game_manager.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

using DeveloperComponentsTest = EngineTest;

TEST_F(DeveloperComponentsTest, LevelTesterBringsUpExactlyOneManager) {
  GameObject::Create("Tester")->AddComponent<LevelTester>();
  Step(1);
  ASSERT_TRUE(GameManager::instance);
  GameManager* first = GameManager::instance.get();
  // A second level with its own tester, opened after the manager exists: the manager stays.
  GameObject::Create("Tester 2")->AddComponent<LevelTester>();
  Step(1);
  EXPECT_EQ(GameManager::instance.get(), first);
  EXPECT_EQ(FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(DeveloperComponentsTest, AnimationTestFiresOncePerSecond) {
  LogCapture log;
  GameObject::Create("Animated")->AddComponent<TestAnimation>();
  Step(50, 0.02f);  // 1 s: the first line
  Step(1, 0.02f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  Step(100, 0.02f);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "1111111111"));
}

TEST_F(DeveloperComponentsTest, GeometryProbeFindsTheClosestPointOfTheSegment) {
  GameObject* start = GameObject::Create("Start");
  auto* probe = start->AddComponent<TestSMath>();
  GameObject* end = GameObject::Create("End");
  end->transform()->SetPosition({10, 0, 0});
  GameObject* p = GameObject::Create("Probe");
  probe->end = end->transform();
  probe->probe = p->transform();
  struct Case {
    Vector3 at, closest;
  };
  for (const Case& c : {Case{{4, 3, 0}, {4, 0, 0}}, Case{{-5, 1, 0}, {0, 0, 0}}, Case{{12, 0, 2}, {10, 0, 0}}}) {
    p->transform()->SetPosition(c.at);
    Step(1);
    EXPECT_NEAR((probe->closest - c.closest).magnitude(), 0.0f, 1e-5f);
  }
}

TEST_F(DeveloperComponentsTest, DummyRenamesItsObject) {
  GameObject* go = GameObject::Create("Before");
  go->AddComponent<BaseDummyObj>()->SetName("After");
  EXPECT_EQ(go->name(), "After");
}

}  // namespace
}  // namespace fp::test
