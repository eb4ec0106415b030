// The spectator camera's flying speeds and its wheel: speed steps, field-of-view notches and the
// depth-of-field settings.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "player/observer_camera.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Calls the spectator camera directly and runs no frames, so each check sees the effect of the
// wheel steps or speed lookups just made. Make adds the Camera to the object before the
// SpectatorCamera. The speed and notch tables go through static functions, while the other checks
// share one camera whose values carry over from step to step, so their order matters.
class SpectatorCameraTest : public test::EngineTest {
 protected:
  SpectatorCamera* Make() {
    GameObject* go = GameObject::Create("Spectator Camera");
    go->AddComponent<Camera>();
    return go->AddComponent<SpectatorCamera>();
  }
};

TEST(SpectatorSpeeds, CtrlWinsOverShiftAndTheMultiplierScalesEach) {
  const struct {
    bool ctrl, shift;
    float multiplier, speed;
  } cases[] = {{false, false, 1, 20}, {false, true, 1, 80}, {true, false, 1, 5}, {true, true, 1, 5}, {false, true, 2, 160}};
  // The speeds are 20 plain, 80 with Shift and 5 with Ctrl, times the multiplier: Shift at 2 gives
  // 160.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SpectatorCamera::MoveSpeed(c.multiplier, c.ctrl, c.shift), c.speed);
}

TEST_F(SpectatorCameraTest, TheWheelStepsTheSpeedAndCtrlStepsTheFieldOfViewWithinItsLimits) {
  SpectatorCamera* cam = Make();
  EXPECT_EQ(SpectatorCamera::instance.get(), cam);
  EXPECT_NE(GameObject::Find("Spectator Camera Parent"), nullptr);
  for (int i = 0; i < 10; ++i) cam->ApplyWheel(SpectatorCamera::WHEEL_STEP, false);
  // Steps multiply instead of adding: a factor of 1.3 taken ten times is 13.7858, which ten steps
  // down divide out again.
  EXPECT_NEAR(cam->speedMultiplier, 13.7858f, 1e-3f);
  for (int i = 0; i < 10; ++i) cam->ApplyWheel(-SpectatorCamera::WHEEL_STEP, false);
  EXPECT_NEAR(cam->speedMultiplier, 1.0f, 1e-5f) << "ten up then ten down";
  const struct {
    float fov, step, after;
  } notches[] = {{60, 0.05f, 62}, {60, -0.05f, 58}, {10, 0.05f, 11}, {0.5f, 0.05f, 0.6f}, {40, 0, 40}};
  for (const auto& n : notches) EXPECT_NEAR(SpectatorCamera::WheelFov(n.fov, n.step), n.after, 1e-5f) << n.fov;
  cam->camera->fieldOfView = 60;
  cam->ApplyWheel(SpectatorCamera::WHEEL_STEP, true);
  EXPECT_FLOAT_EQ(cam->camera->fieldOfView, 62);
  EXPECT_NEAR(cam->speedMultiplier, 1.0f, 1e-5f) << "Ctrl leaves the speed";
  // With depth of field the wheel moves the focal length (0..2) and, with Ctrl, the aperture (0..1).
  cam->imageEffect = SpectatorCamera::ImageEffectType::DepthOfField;
  // 0.98 is less than one step from the limit, so this shows the value stopping at 1.
  cam->aperture = 0.98f;
  cam->ApplyWheel(SpectatorCamera::WHEEL_STEP, true);
  EXPECT_FLOAT_EQ(cam->aperture, 1.0f);
  cam->focalLength = 0.02f;
  cam->ApplyWheel(-SpectatorCamera::WHEEL_STEP, false);
  EXPECT_FLOAT_EQ(cam->focalLength, 0.0f);
  EXPECT_FLOAT_EQ(cam->camera->fieldOfView, 62);
}

}  // namespace
}  // namespace fp
