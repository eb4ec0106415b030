// Ground vehicles on the built-in map "island": a driven jeep accelerates along the west road,
// brakes to a stop and turns; the tank's turret keeps on a target while the hull turns under it.
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/find_objects.h"
#include "support/physics_helpers.h"
#include "turret_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/tank.h"
#include "vehicles/tank_turret.h"

namespace fp::test {
namespace {

class IslandDrive : public TurretTest {
 protected:
  void SetUp() override {
    TurretTest::SetUp();
    ASSERT_TRUE(GameContent::BuildScene("maps", "island"));
    ground = FindObjectOfType<TerrainCollider>();
    ASSERT_NE(ground, nullptr);
  }
  Vector3 OnGround(float x, float z) const {
    const Vector3 p(x, 0, z);
    return {x, ground->transform()->position().y + ground->SampleHeight(p), z};
  }
  template <class T>
  T* Spawn(const char* name, const Vector3& at, float yaw) {
    GameObject* prefab = TemplateLibrary::Find(name);
    EXPECT_NE(prefab, nullptr) << name;
    return prefab ? Instantiate(prefab, at, Quaternion::Euler(0, yaw, 0))->template GetComponent<T>() : nullptr;
  }
  static float Speed(Vehicle* v) { return v->rigidbody->velocity().magnitude(); }
  TerrainCollider* ground = nullptr;
};

TEST_F(IslandDrive, AJeepAcceleratesAlongTheRoadBrakesToAStopAndTurns) {
  ArcadeCar* jeep = Spawn<ArcadeCar>("Jeep", OnGround(-66, 0) + Vector3(0, 0.3f, 0), 90.0f);
  ASSERT_NE(jeep, nullptr);
  Step(60);
  InputController* c = nullptr;
  Gunner(jeep, &c);
  Step(30);  // the gear change after the driver's entry
  const Vector3 start = jeep->transform()->position();
  c->carInput = Vector2(0, 1);
  Step(150);
  EXPECT_GT(Speed(jeep), 6.0f);
  EXPECT_GT(jeep->localVelocity.z, 6.0f);  // forward, along the road to the east
  EXPECT_GT(jeep->transform()->position().x - start.x, 10.0f);
  EXPECT_LT(std::abs(jeep->transform()->position().z - start.z), 2.0f);
  EXPECT_GT(jeep->engine.targetThrottle, 0.9f);

  // Reverse against the roll brakes; let go near the stop and the stop assist holds it.
  c->carInput = Vector2(0, -1);
  int braking = 0;
  for (; braking < 300 && jeep->localVelocity.z > 0.4f; ++braking) Step(1);
  EXPECT_LT(braking, 200);
  EXPECT_FALSE(jeep->inReverseGear);
  c->carInput = Vector2();
  Step(60);
  EXPECT_LT(Speed(jeep), 0.2f);
  EXPECT_TRUE(jeep->braking);

  // Throttle and full steer: it turns left off the road.
  c->carInput = Vector2(-1, 0.7f);
  float turned = 0.0f;
  for (int i = 0; i < 120; ++i) {
    const float yaw = jeep->transform()->eulerAngles().y;
    Step(1);
    turned += Mathf::DeltaAngle(yaw, jeep->transform()->eulerAngles().y);
  }
  EXPECT_LT(turned, -60.0f);
  EXPECT_GT(Speed(jeep), 2.0f);
  EXPECT_GT(Vector3::Dot(jeep->transform()->up(), Vector3::up()), 0.9f);  // on its wheels
}

TEST_F(IslandDrive, TheTankTurretKeepsOnATargetWhileTheHullTurns) {
  Tank* tank = Spawn<Tank>("Tank", OnGround(-78, -12) + Vector3(0, 0.5f, 0), 0.0f);
  ASSERT_NE(tank, nullptr);
  Step(100);
  InputController* driver = nullptr;
  InputController* gunner = nullptr;
  Gunner(tank, &driver);
  Gunner(tank, &gunner);
  TankTurret* gun = tank->GetComponentInChildren<TankTurret>();
  ASSERT_EQ(tank->seats[1]->occupant->controller.get(), gunner);
  const Vector3 target = tank->transform()->position() + Vector3(40, 2, 40);
  auto aimError = [&] {
    Vector3 to = target - gun->CurrentMuzzle()->position();
    Vector3 f = gun->CurrentMuzzle()->forward();
    to.y = f.y = 0;
    return Vector3::Angle(f, to);
  };
  auto track = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      gunner->facingDirection = (target - gun->CurrentMuzzle()->position()).normalized();
      Step(1);
    }
  };
  track(200);
  EXPECT_LT(aimError(), 5.0f);
  driver->carInput = Vector2(1, 0);  // spins the hull on the spot
  float worst = 0.0f, turned = 0.0f;
  for (int i = 0; i < 300; ++i) {
    const float yaw = tank->transform()->eulerAngles().y;
    track(1);
    turned += Mathf::DeltaAngle(yaw, tank->transform()->eulerAngles().y);
    if (i >= 60) worst = std::max(worst, aimError());
  }
  EXPECT_GT(turned, 30.0f);
  EXPECT_LT(worst, 10.0f);
}

}  // namespace
}  // namespace fp::test
