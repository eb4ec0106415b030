// The built-in car end to end: a soldier gets into its driver's seat, the car becomes its team's
// and its engine runs, and the soldier gets out at the exit point beside the car, on the ground.
// And the game manager's preparation of vehicle templates, with a broken one reported to mods.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "mods/mod_manager.h"
#include "scripting/script_console.h"
#include "vehicle_fixture.h"

namespace fp::test {
namespace {

using CarEndToEnd = VehicleTest;

TEST_F(CarEndToEnd, ASoldierDrivesTheCarAndGetsOutOnTheGroundBesideIt) {
  FlatGround();
  Vehicle* car = SpawnCar(Vector3(0, 0, 0), true);
  ASSERT_NE(car, nullptr);
  Actor* soldier = SpawnSoldier("Soldier Vorn", Vector3(-3, 0, 0), 90.0f);
  ASSERT_EQ(soldier->team, 1);
  Step(50);  // the car settles on its wheels' line
  EXPECT_EQ(car->ownerTeam, -1);

  ASSERT_TRUE(soldier->EnterVehicle(car));
  EXPECT_TRUE(soldier->IsDriver());
  EXPECT_EQ(car->Driver(), soldier);
  EXPECT_EQ(car->ownerTeam, 1);
  EXPECT_TRUE(car->m_Jiantou->activeSelf());
  Step(60);
  EXPECT_TRUE(car->engine.enabled);
  EXPECT_GT(car->engine.power, 0.9f);
  // Seated, the soldier rides with the car instead of standing on the ground.
  EXPECT_NEAR(soldier->transform()->position().x, car->seats[0]->transform()->position().x, 1e-3f);
  EXPECT_GT(soldier->transform()->position().y, 0.5f);

  soldier->LeaveSeat(false);
  EXPECT_EQ(car->ownerTeam, -1);
  EXPECT_FALSE(car->engine.enabled);
  Step(30);
  const Vector3 p = soldier->transform()->position();
  const Vector3 seat = car->seats[0]->transform()->position();
  EXPECT_NEAR(p.x, seat.x - 1.5f, 0.05f);
  EXPECT_NEAR(p.z, seat.z, 0.05f);
  EXPECT_NEAR(p.y, 0.0f, 0.05f);  // on the ground
  EXPECT_FALSE(soldier->fallenOver);
  // The exit point is clear of the car's own collider.
  EXPECT_TRUE(Physics::OverlapBox(p + Vector3(0, 1, 0), Vector3(0.3f, 0.8f, 0.3f), Quaternion::identity(),
                                  1 << Vehicle::LAYER)
                  .empty());
  EXPECT_TRUE(car->IsInvoking("AutoDamage"));
}

TEST_F(CarEndToEnd, ThePlayerSitsInTheCarAndGetsOutBesideIt) {
  FlatGround();
  Vehicle* car = SpawnCar(Vector3(0, 0, 0), true);
  Actor* player = SpawnSoldier("Player Soldier Eagle", Vector3(-3, 0, 0), 90.0f);
  Step(20);
  ASSERT_TRUE(player->EnterVehicle(car));
  EXPECT_TRUE(car->playerIsInside);
  Step(30);
  const Vector3 seat = car->seats[0]->transform()->position();
  const Vector3 p = player->transform()->position();
  EXPECT_NEAR(p.x, seat.x, 0.01f);
  EXPECT_NEAR(p.y, seat.y, 0.01f);
  EXPECT_NEAR(p.z, seat.z, 0.01f);
  player->LeaveSeat(false);
  EXPECT_FALSE(car->playerIsInside);
  Step(1);
  const Vector3 out = player->transform()->position();
  EXPECT_NEAR(out.x, seat.x - 1.5f, 0.05f);
  EXPECT_NEAR(out.y, 0.0f, 0.05f);
  EXPECT_NEAR(out.z, seat.z, 0.05f);
}

class VehicleTemplates : public VehicleTest {
 protected:
  void TearDown() override {
    ModManager::testingContentMod = false;
    VehicleTest::TearDown();
  }
};

TEST_F(VehicleTemplates, PreparingPutsTheTemplateOnTheVehicleLayerAndResolvesTheAiUse) {
  GameObject* car = TemplateLibrary::Find("Car");
  ASSERT_NE(car, nullptr);
  GameManager::SetupVehiclePrefab(car);
  for (Transform* t : {car->transform(), car->transform()->Find("Driver Seat"), car->transform()->Find("Team Arrow")})
    EXPECT_EQ(t->gameObject()->layer(), Vehicle::LAYER);
  EXPECT_EQ(car->GetComponent<Vehicle>()->aiUseStrategy, Vehicle::AiUseStrategy::FromAnySpawn);
  // A copy's seats are back on the seat layer.
  Vehicle* copy = SpawnCar();
  EXPECT_EQ(copy->seats[0]->gameObject()->layer(), Seat::LAYER);

  struct Case {
    Vehicle::AiType type;
    Vehicle::AiUseStrategy given, resolved;
  } cases[] = {
      {Vehicle::AiType::Capture, Vehicle::AiUseStrategy::Default, Vehicle::AiUseStrategy::FromAnySpawn},
      {Vehicle::AiType::Roam, Vehicle::AiUseStrategy::Default, Vehicle::AiUseStrategy::FromAnySpawn},
      {Vehicle::AiType::Transport, Vehicle::AiUseStrategy::Default, Vehicle::AiUseStrategy::OnlyFromFrontlineSpawn},
      {Vehicle::AiType::Transport, Vehicle::AiUseStrategy::FromAnySpawn, Vehicle::AiUseStrategy::FromAnySpawn},
  };
  for (const Case& c : cases) {
    Vehicle* v = MakeVehicle(1);
    v->aiType = c.type;
    v->aiUseStrategy = c.given;
    GameManager::SetupVehiclePrefab(v->gameObject());
    EXPECT_EQ(v->aiUseStrategy, c.resolved);
  }
}

TEST_F(VehicleTemplates, ABrokenTemplateIsReportedToModsAndPreparedAsFarAsItWent) {
  ModManager::testingContentMod = true;
  ScriptConsole* console = GameObject::Create("Console")->AddComponent<ScriptConsole>();
  GameObject* broken = GameObject::Create("Broken Jeep");
  GameObject* child = GameObject::Create("Part");
  child->transform()->SetParent(broken->transform(), false);
  GameManager::SetupVehiclePrefab(broken);
  EXPECT_EQ(child->layer(), Vehicle::LAYER);
  bool reported = false;
  for (const std::string& line : console->lines()) reported = reported || line.find("Broken Jeep") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace fp::test
