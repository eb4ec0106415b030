// Vehicle and turret spawners in time: templates by owner and type, the 1 s retry while neutral
// or blocked, respawns after spawnTime that replace a pending one, and the team turrets.
#include <gtest/gtest.h>

#include "core/game_content.h"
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
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp::test {
namespace {

using Type = VehicleSpawner::VehicleSpawnType;

class Spawners : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();  // copies of templates re-point their references by the registered fields
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    Step(1);  // the manager's start sets the default equipment
    for (int team = 0; team < 2; ++team) {
      gm->session.teamInfo.team[static_cast<size_t>(team)].SetVehicle(Type::Jeep, Template(team == 0 ? "Eagle jeep" : "Vorn jeep"));
      gm->session.teamInfo.team[static_cast<size_t>(team)].SetTurret(TurretSpawner::TurretSpawnType::MachineGun,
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
  // A type the team leaves empty takes the map registry's default.
  ActorManager* registry = MakeRegistry();
  registry->defaultVehiclePrefabs.resize(VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT);
  registry->defaultVehiclePrefabs[static_cast<size_t>(Type::Tank)] = Template("Map tank");
  registry->defaultVehiclePrefabs[static_cast<size_t>(Type::Jeep)] = Template("Map jeep");
  EXPECT_EQ(red->GetPrefab()->name(), "Map tank");
  EXPECT_EQ(loose->GetPrefab()->name(), "Eagle jeep");  // the team's own comes first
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

// AfterMoved: driving the vehicle away brings a new one 16 s later while the old one stays; the
// patrols' helper spawns a team's vehicle anywhere.
TEST_F(Spawners, AVehicleDrivenAwayIsReplacedAndTheOldOneStays) {
  VehicleSpawner* s = Spawner(Point(1));
  s->respawnType = VehicleSpawner::RespawnType::AfterMoved;
  Vehicle* first = s->SpawnVehicle();
  ASSERT_NE(first, nullptr);
  s->FirstDriverEntered(first);
  EXPECT_FALSE(s->HasAvailableVehicle());
  Step(795);
  EXPECT_EQ(Vehicles().size(), 1u);
  Step(10);
  EXPECT_EQ(Vehicles(), (std::vector<std::string>{"Vorn jeep(Clone)", "Vorn jeep(Clone)"}));
  EXPECT_TRUE(s->HasAvailableVehicle());
  s->VehicleDied(first);  // the used one's death brings nothing
  EXPECT_FALSE(s->IsInvoking("SpawnVehicleWhenClear"));
  Vehicle* patrol = VehicleSpawner::SpawnVehicleAt(Vector3(30, 0, 0), Quaternion::identity(), 0, Type::Jeep);
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(patrol->gameObject()->name(), "Eagle jeep(Clone)");
  EXPECT_EQ(patrol->transform()->position(), Vector3(30, 0, 0));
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

// Spawners in priority order: a 4-seat vehicle that needs a crew of 3 (priority 5), then a 2-seat
// roaming one (priority 1).
TEST_F(Spawners, AvailableVehicleRespectsEmptySeatsAndTheCrewMinimum) {
  SpawnPoint* base = Point(0);
  VehicleSpawner* big = Spawner(base);
  VehicleSpawner* small = Spawner(base);
  big->priority = 5;
  small->priority = 1;
  Vehicle* apc = MakeVehicle("Apc", 4);
  apc->minCrewCount = 3;
  Vehicle* jeep = MakeVehicle("Jeep", 2);
  jeep->aiType = Vehicle::AiType::Roam;
  big->lastSpawnedVehicle = apc;
  small->lastSpawnedVehicle = jeep;
  base->vehicleSpawners = {big, small};
  struct Case {
    int seats;
    Vehicle* want;
    uint8_t priority;
  };
  const Case cases[] = {{-1, apc, 5}, {2, jeep, 1}, {3, apc, 5}, {4, apc, 5}, {1, jeep, 1}, {5, nullptr, 0}};
  for (const Case& c : cases) {
    uint8_t priority = 99;
    EXPECT_EQ(base->GetAvailableVehicle(c.seats, priority), c.want) << c.seats;
    EXPECT_EQ(priority, c.priority) << c.seats;
  }
  EXPECT_EQ(base->GetAvailableRoamingVehicle(), jeep);
  // Claimed, used, locked, burning or dead vehicles are not available.
  apc->claimedBySquad = true;
  EXPECT_EQ(base->GetAvailableVehicle(-1), jeep);
  jeep->burning = true;
  EXPECT_EQ(base->GetAvailableVehicle(-1), nullptr);
  EXPECT_EQ(base->GetAvailableRoamingVehicle(), nullptr);
  apc->claimedBySquad = jeep->burning = false;
  small->FirstDriverEntered(jeep);
  EXPECT_EQ(base->GetAvailableVehicle(2), nullptr);
  apc->isLocked = true;
  EXPECT_EQ(base->GetAvailableVehicle(-1), nullptr);
}

// The clear test's sphere is as large as the template's avoidance size; a Never spawner's vehicle
// gets no auto damage.
TEST_F(Spawners, TheSpotIsClearBeyondTheVehiclesAvoidanceSize) {
  StaticBoxCollider(Vector3(4.2f, 0, 0), Vector3(1, 1, 1), 10, "Rock");
  Step(1);
  struct Case {
    Vector2 avoidance;
    VehicleSpawner::RespawnType respawn;
    bool spawns;
  };
  const Case cases[] = {{{3, 4}, VehicleSpawner::RespawnType::AfterDestroyed, false},
                        {{1, 1}, VehicleSpawner::RespawnType::Never, true},
                        {{2, 2}, VehicleSpawner::RespawnType::AfterMoved, true}};
  for (const Case& c : cases) {
    Vehicle* t = MakeVehicle("Truck", 2, true);
    t->avoidanceSize = c.avoidance;
    VehicleSpawner* s = Spawner(Point(0));
    s->prefab = t->gameObject();
    s->respawnType = c.respawn;
    s->SpawnVehicleWhenClear();
    Vehicle* v = s->lastSpawnedVehicle.get();
    EXPECT_EQ(v != nullptr, c.spawns) << c.avoidance.x;
    if (!v) continue;
    EXPECT_EQ(v->spawner.get(), s);
    EXPECT_EQ(v->applyAutoDamage, c.respawn != VehicleSpawner::RespawnType::Never);
    Object::DestroyImmediate(v->gameObject());
  }
}

TEST_F(Spawners, CapturingAPointPutsTheLosingTeamsGunnersOutOfTheirTurret) {
  MakeRegistry();
  GameObject* go = GameObject::Create("Gun place");
  auto* ts = go->AddComponent<TurretSpawner>();
  ts->prefab = MakeVehicle("Gun", 1, true)->gameObject();
  ts->SpawnTurrets();
  auto* flag = GameObject::Create("Flag")->AddComponent<CapturePoint>();
  flag->turretSpawners = {ts};
  flag->SetOwner(0, true);
  Vehicle* blueGun = ts->spawnedTurret[0].get();
  ASSERT_TRUE(blueGun && blueGun->isTurret && ts->spawnedTurret[1]->isTurret);
  Actor* gunner = LightSoldier(0, Vector3(0, 0, 0));
  ASSERT_TRUE(gunner->EnterSeat(blueGun->seats[0].get(), false));
  EXPECT_TRUE(flag->IsValidDefenseTurret(blueGun));
  flag->SetOwner(1, false);
  EXPECT_FALSE(blueGun->seats[0]->occupant);
  EXPECT_FALSE(gunner->seat);
  EXPECT_FALSE(blueGun->gameObject()->activeSelf());
  EXPECT_EQ(ts->GetActiveTurret(), ts->spawnedTurret[1].get());
}

// Turret places north and south of a red point whose enemy lies north: the machine gun facing
// north and the anti-air gun qualify; the one facing south only when the point always mans turrets.
TEST_F(Spawners, AvailableTurretsFaceTheEnemyOrShootAtAircraft) {
  ActorManager* registry = MakeRegistry();
  SpawnPoint* red = Point(1);
  SpawnPoint* blue = Point(0);
  blue->transform()->SetPosition(Vector3(0, 0, 100));
  registry->StartGame();
  auto place = [&](const char* name, float yaw, TurretSpawner::TurretSpawnType type) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* ts = go->AddComponent<TurretSpawner>();
    ts->typeToSpawn = type;
    ts->prefab = MakeVehicle(name, 1, true)->gameObject();
    ts->SpawnTurrets();
    ts->ActivateTurret(1);
    return ts;
  };
  using TT = TurretSpawner::TurretSpawnType;
  TurretSpawner* south = place("South gun", 180, TT::MachineGun);
  TurretSpawner* air = place("Air gun", 180, TT::AntiAir);
  TurretSpawner* north = place("North gun", 0, TT::MachineGun);
  red->turretSpawners = {south, air, north};
  EXPECT_TRUE(red->HasAnyAvailableTurrets());
  EXPECT_EQ(red->GetAvailableTurret(), air->spawnedTurret[1].get());
  air->spawnedTurret[1]->ReserveSeat();  // fully reserved
  EXPECT_EQ(red->GetAvailableTurret(), north->spawnedTurret[1].get());
  red->defenseStrategy = SpawnPoint::DefenseStrategy::AlwaysManTurrets;
  EXPECT_EQ(red->GetAvailableTurret(), south->spawnedTurret[1].get());
  for (TurretSpawner* ts : {south, north}) ts->spawnedTurret[1]->dead = true;
  EXPECT_FALSE(red->HasAnyAvailableTurrets());
}

}  // namespace
}  // namespace fp::test
