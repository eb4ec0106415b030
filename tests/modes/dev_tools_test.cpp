// The level developer's tools: the front-line check logs its point's answer a second after it
// starts, and the sample objectives leave out the chest row when the registry has fewer than two
// soldiers instead of failing.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "mode_fixture.h"
#include "modes/capture_point.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_ui.h"
#include "modes/test_capture_point_is_frontline.h"
#include "modes/test_objective.h"

namespace fp::test {
namespace {

class DevToolsTest : public ModeTest {};

TEST_F(DevToolsTest, TheFrontLineCheckLogsItsPointsAnswerAfterASecond) {
  struct Case {
    int neighbourOwner;
    const char* expected;
  } cases[] = {{1, "Is frontline? True"}, {0, "Is frontline? False"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto* point = AddPoint<CapturePoint>("Point", 0);
    auto* other = AddPoint<CapturePoint>("Other", c.neighbourOwner, Vector3(50, 0, 0));
    Link(point, other);
    LogCapture log;
    point->gameObject()->AddComponent<TestCapturePointIsFrontline>();
    Step(45);  // 0.9 s
    EXPECT_FALSE(log.Contains("Is frontline?"));
    Step(10);
    EXPECT_TRUE(log.Contains(c.expected)) << "the point " << (c.neighbourOwner == 1 ? "faces" : "has no") << " enemy";
    Object::Destroy(point->gameObject());
    Object::Destroy(other->gameObject());
    Step(1);
  }
}

TEST_F(DevToolsTest, TheSampleObjectivesLeaveOutTheChestRowWithFewerThanTwoSoldiers) {
  Registry();
  Bots(0, 1);
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Scoreboard;
  auto* tool = GameObject::Create("Objective tool")->AddComponent<TestObjective>();
  tool->AddObjective();
  EXPECT_EQ(ScoreboardUi::activeScoreboardType, ScoreboardUi::ScoreboardType::Objective);
  EXPECT_FALSE(tool->dontShoot) << "no second soldier, no row for its chest";
  tool->SetEnabled(false);  // nothing to complete or fail without the objectives canvas either
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Scoreboard;
}

}  // namespace
}  // namespace fp::test
