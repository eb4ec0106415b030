// Vehicle and turret spawners in time: templates by owner and type, the 1 s retry while neutral
// or blocked, respawns after spawnTime that replace a pending one, and the team turrets.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "vehicles/vehicle.h"

namespace fp::test {
namespace {

using Type = VehicleSpawner::VehicleSpawnType;

class Spawners : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    Step(1);  // the manager's start sets the default equipment
    for (int team = 0; team < 2; ++team) {
      gm->teamInfo.team[static_cast<size_t>(team)].SetVehicle(Type::Jeep, Template(team == 0 ? "Eagle jeep" : "Vorn jeep"));
      gm->teamInfo.team[static_cast<size_t>(team)].SetTurret(TurretSpawner::TurretSpawnType::MachineGun,
                                                             Template(team == 0 ? "Eagle gun" : "Vorn gun"));
    }
  }
  static GameObject* Template(const char* name, bool withVehicle = true) {
    GameObject* t = GameObject::Create(name, SceneManager::TemplateStore());
    if (withVehicle) t->AddComponent<Vehicle>();
    return t;
  }
  SpawnPoint* Point(int owner) {
    auto* sp = GameObject::Create("Base")->AddComponent<SpawnPoint>();
    sp->owner = owner;
    return sp;
  }
  VehicleSpawner* Spawner(SpawnPoint* point, const Vector3& at = Vector3()) {
    GameObject* go = GameObject::Create("Spawner");
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<VehicleSpawner>();
    s->spawnPoint = point;
    return s;
  }
  static std::vector<std::string> Vehicles() {
    std::vector<std::string> names;
    for (Vehicle* v : FindObjectsOfType<Vehicle>()) names.push_back(v->gameObject()->name());
    return names;
  }
  GameManager* gm = nullptr;
};

TEST_F(Spawners, TemplateByOwnerAndType) {
  VehicleSpawner* loose = Spawner(nullptr);
  EXPECT_EQ(loose->GetOwner(), 0);
  EXPECT_EQ(loose->GetPrefab()->name(), "Eagle jeep");
  VehicleSpawner* red = Spawner(Point(1));
  EXPECT_EQ(red->GetPrefab()->name(), "Vorn jeep");
  red->typeToSpawn = Type::Tank;
  EXPECT_EQ(red->GetPrefab(), nullptr);  // the team has no tank
  VehicleSpawner* neutral = Spawner(Point(-1));
  neutral->prefab = Template("Own");
  EXPECT_EQ(neutral->GetPrefab(), nullptr);
  neutral->spawnPoint->owner = 1;
  EXPECT_EQ(neutral->GetPrefab()->name(), "Own");
  EXPECT_FALSE(neutral->IsTransportType());
  EXPECT_TRUE(loose->IsTransportType());
  EXPECT_TRUE(VehicleSpawner::TypeIsWatercraft(Type::AttackBoat));
  EXPECT_FALSE(VehicleSpawner::TypeIsWatercraft(Type::Apc));
}

TEST_F(Spawners, RetriesEverySecondWhileNeutralOrBlocked) {
  SpawnPoint* base = Point(-1);
  VehicleSpawner* s = Spawner(base, Vector3(0, 0.5f, 0));
  std::vector<VehicleSpawner*> raised;
  const int id = VornscriptManager::events().onVehicleSpawn.AddListener([&](Vehicle*, VehicleSpawner* by) { raised.push_back(by); });
  s->SpawnVehicleWhenClear();
  EXPECT_TRUE(s->IsInvoking("SpawnVehicleWhenClear"));
  Step(120);
  EXPECT_TRUE(Vehicles().empty());
  // Owned but blocked by something on a blocking layer.
  base->owner = 0;
  BoxCollider* block = StaticBoxCollider(Vector3(0, 0.5f, 0), Vector3(1, 1, 1), 8, "Wreck");
  Step(120);
  EXPECT_TRUE(Vehicles().empty());
  Object::Destroy(block->gameObject());
  Step(51);
  EXPECT_EQ(Vehicles(), std::vector<std::string>{"Eagle jeep(Clone)"});
  EXPECT_EQ(raised, std::vector<VehicleSpawner*>{s});
  EXPECT_TRUE(s->HasAvailableVehicle());
  EXPECT_FALSE(s->IsInvoking("SpawnVehicleWhenClear"));
  VornscriptManager::events().onVehicleSpawn.RemoveListener(id);
}

TEST_F(Spawners, ATemplateWithoutAVehicleIsReportedAndRetried) {
  VehicleSpawner* s = Spawner(Point(0));
  s->prefab = Template("Crate", false);
  LogCapture log;
  s->SpawnVehicleWhenClear();
  EXPECT_TRUE(log.Contains("Vehicle prefab Crate has no vehicle component"));
  EXPECT_TRUE(s->IsInvoking("SpawnVehicleWhenClear"));
}

// AfterDestroyed: every death schedules a new vehicle 16 s later; a second death while one is
// pending replaces it rather than adding one.
TEST_F(Spawners, ARespawnComesAfterSpawnTimeAndIsNeverDoubled) {
  VehicleSpawner* s = Spawner(Point(0));
  Vehicle* first = s->SpawnVehicle();
  ASSERT_NE(first, nullptr);
  s->VehicleDied(first);
  Step(400);  // 8 s
  s->VehicleDied(first);
  Step(795);  // 15.9 s after the second death
  EXPECT_EQ(Vehicles().size(), 1u);
  Step(10);
  EXPECT_EQ(Vehicles().size(), 2u);
  Step(1000);
  EXPECT_EQ(Vehicles().size(), 2u);
  EXPECT_NE(s->lastSpawnedVehicle.get(), first);
  // Entering a vehicle of an AfterDestroyed spawner schedules nothing.
  s->FirstDriverEntered(s->lastSpawnedVehicle);
  EXPECT_FALSE(s->IsInvoking("SpawnVehicleWhenClear"));
}

TEST_F(Spawners, TurretsOfBothTeamsAndTheOwnerSwitch) {
  GameObject* holder = GameObject::Create("Bunker");
  GameObject* go = GameObject::Create("Gun place");
  go->transform()->SetParent(holder->transform(), false);
  auto* ts = go->AddComponent<TurretSpawner>();
  ts->ActivateTurret(0);  // before the turrets exist: nothing
  ts->SpawnTurrets();
  ASSERT_TRUE(ts->turretsSpawned);
  ASSERT_TRUE(ts->spawnedTurret[0] && ts->spawnedTurret[1]);
  EXPECT_EQ(ts->spawnedTurret[1]->transform()->parent(), holder->transform());
  EXPECT_EQ(ts->GetActiveTurret(), nullptr);

  auto* flag = GameObject::Create("Flag")->AddComponent<CapturePoint>();
  flag->turretSpawners = {ts};
  flag->SetOwner(1, true);
  EXPECT_EQ(ts->GetActiveTurret(), ts->spawnedTurret[1].get());
  EXPECT_FALSE(ts->spawnedTurret[0]->gameObject()->activeSelf());
  flag->SetOwner(-1, false);  // neutral: the turrets stay
  EXPECT_EQ(ts->GetActiveTurret(), ts->spawnedTurret[1].get());
  flag->SetOwner(0, false);
  EXPECT_EQ(ts->GetActiveTurret(), ts->spawnedTurret[0].get());
  EXPECT_FALSE(ts->spawnedTurret[1]->gameObject()->activeSelf());
  gm->currentGameMode = GameModeType::Haunted;
  EXPECT_EQ(ts->GetActiveTurret(), nullptr);
}

}  // namespace
}  // namespace fp::test
