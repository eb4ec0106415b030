// The wheel-collider saloon parked on the built-in map "urban": a bot takes its wheel and drives
// it up the blue depot's street on its colliders' motor torque, steering along the street.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/ai_actor_controller.h"
#include "core/game_content.h"
#include "engine/object/template_library.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/find_objects.h"
#include "modes/vehicle_spawner.h"
#include "support/registry_fixture.h"
#include "vehicle_fixture.h"
#include "vehicles/car.h"
#include "vehicles/seat.h"

namespace fp::test {
namespace {

class UrbanSaloon : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ASSERT_TRUE(GameContent::BuildScene("maps", "urban"));
  }
};

TEST_F(UrbanSaloon, ABotDrivesTheWheelColliderSaloonUpTheDepotStreet) {
  VehicleSpawner* spawner = nullptr;
  for (VehicleSpawner* s : FindObjectsOfType<VehicleSpawner>())
    if (s->gameObject()->name() == "Blue saloon") spawner = s;
  ASSERT_NE(spawner, nullptr) << "urban parks a saloon at the blue depot";
  ASSERT_EQ(spawner->prefab.get(), TemplateLibrary::Find("Saloon"));
  const Vector3 at = spawner->transform()->position();
  Car* car = Instantiate(spawner->prefab.get(), at, spawner->transform()->rotation())->GetComponent<Car>();
  ASSERT_NE(car, nullptr) << "the saloon is a wheel-collider car";
  ASSERT_EQ(car->carWheels.size(), 4u);
  Step(60);  // it settles on its springs, parked
  for (const auto& w : car->carWheels) {
    ASSERT_TRUE(w.collider);
    EXPECT_FLOAT_EQ(w.collider->brakeTorque, Car::PARKING_BRAKE);
    EXPECT_TRUE(w.collider->isGrounded());
  }
  const Vector3 start = car->transform()->position();

  AiActorController* bot = QuietBot(registry, start + Vector3(-3, 0, 0));
  ASSERT_TRUE(bot->actor->EnterSeat(car->seats[0].get(), false));
  // Forty metres up the street (+z), as the bot holds it after an accepted search.
  const Vector3 goal = start + Vector3(0, 0, 40);
  bot->waypoints = {goal};
  bot->waypointIndex = 0;
  bot->hasPath = true;
  bot->lastWaypoint = start;
  bot->currentWaypoint = goal;
  float most = 0.0f;
  bool driven = false;
  for (int i = 0; i < 60 * 8; ++i) {
    Step(1);
    for (const auto& w : car->carWheels)
      if (w.motor && w.collider->motorTorque > 0.0f) driven = true;
    most = std::max(most, car->transform()->position().z - start.z);
  }
  EXPECT_TRUE(driven) << "the bot's throttle reaches the back wheels";
  EXPECT_GT(most, 25.0f) << "up the street";
  EXPECT_LT(std::abs(car->transform()->position().x - start.x), 3.5f) << "on the street";
  EXPECT_GT(Vector3::Dot(car->transform()->up(), Vector3::up()), 0.9f) << "on its wheels";
}

}  // namespace
}  // namespace fp::test
