// The developer room's test car as the program opens the room (--scene DeveloperTools): it stands
// on its four wheel colliders, and the raw axes (W/S and A/D) drive and steer it.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/find_objects.h"
#include "support/menu_boot_fixture.h"
#include "vehicles/car_controller.h"

namespace fp::test {
namespace {

// Every run in this test uses this frame length, so 60 frames are one second of play.
constexpr float STEP = 1.0f / 60.0f;

class TestCarRoom : public MenuBootTest {
 protected:
};

// Goes from the main menu to the room, lets the car settle, then presses and releases keys through
// the input simulator. The order matters: the resting brake is read before the first key, and
// steering is tried while W is still held.
TEST_F(TestCarRoom, TheRawAxesDriveAndSteerTheRoomsTestCar) {
  ASSERT_TRUE(InScene("MainMenu"));
  ASSERT_TRUE(SceneManager::LoadScene("DeveloperTools"));
  // The scene change may need several frames. The loop gives it up to 120 of them, or 2 s, and the
  // assert after it tells an arrival from a timeout.
  for (int i = 0; i < 120 && !InScene("DeveloperTools"); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("DeveloperTools"));
  const auto cars = FindObjectsOfType<CarController>();
  ASSERT_EQ(cars.size(), 1u);
  CarController* car = cars[0];
  EXPECT_EQ(car->gameObject()->name(), "Test Car");
  Engine::RunFrames(90, STEP);  // settles on its springs
  ASSERT_EQ(car->wheelData.size(), 4u);
  for (const CarController::WheelData& d : car->wheelData) {
    WheelHit hit;
    EXPECT_TRUE(d.col->GetGroundHit(hit)) << "every wheel stands on the floor";
  }
  Rigidbody* body = car->GetComponent<Rigidbody>();
  EXPECT_NEAR(body->centerOfMass().y, -0.3f, 1e-4f) << "the mass centre's place";
  // Without throttle the back wheels hold a brake torque of 50, so the start position taken next
  // is that of a parked car.
  for (const auto& w : car->WheelColBack) EXPECT_FLOAT_EQ(w->brakeTorque, 50.0f) << "parked, it brakes";
  const Vector3 start = car->transform()->position();
  InputSimulator::PressKey(KeyCode::W);
  // A single frame is enough for the key to reach the wheels as motor torque; the distance is
  // measured only after 120 more.
  Engine::RunFrames(1, STEP);
  for (const auto& w : car->WheelColBack) EXPECT_FLOAT_EQ(w->motorTorque, 130.0f);
  Engine::RunFrames(120, STEP);
  // Projecting the path onto the car's forward direction counts only progress ahead; sideways
  // drift adds nothing and rolling backwards would be negative.
  const float ahead = Vector3::Dot(car->transform()->position() - start, car->transform()->forward());
  EXPECT_GT(ahead, 1.0f) << "W drives it forward";
  InputSimulator::PressKey(KeyCode::A);
  Engine::RunFrames(1, STEP);
  for (const auto& w : car->WheelColForward) EXPECT_FLOAT_EQ(w->steerAngle, -40.0f) << "A steers fully left";
  InputSimulator::ReleaseKey(KeyCode::A);
  InputSimulator::ReleaseKey(KeyCode::W);
  // One frame after the release both effects are undone: the brake is back at 50 and the front
  // wheels are straight.
  Engine::RunFrames(1, STEP);
  for (const auto& w : car->WheelColBack) EXPECT_FLOAT_EQ(w->brakeTorque, 50.0f) << "let go, it brakes again";
  for (const auto& w : car->WheelColForward) EXPECT_FLOAT_EQ(w->steerAngle, 0.0f);
}

}  // namespace
}  // namespace fp::test
