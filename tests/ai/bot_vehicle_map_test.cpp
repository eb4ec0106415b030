// Bots in the built-in vehicles on the built-in map "coastal", with its packaged navigation: a
// bot drives a jeep along the roads to a capture point and gets out; a bot steers a boat across
// the channel; a bot helicopter takes off, attacks a target on the ground and lands at its
// team's landing zone; a bot plane takes off and flies an attack run without touching the
// ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/cover_manager.h"
#include "ai/forced_ai_target.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "core/game_content.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/find_objects.h"
#include "modes/capture_point.h"
#include "support/soldier_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/boat.h"
#include "vehicles/helicopter.h"
#include "vehicles/plane.h"
#include "vehicles/seat.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/weapon.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

class BotVehicleMapTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    GameObject::Create("Pools")->AddComponent<ProjectilePoolManager>();
    ASSERT_TRUE(GameContent::BuildScene("maps", "coastal"));
    Step(1);
    PathfindingManager* m = PathfindingManager::instance.get();
    ASSERT_NE(m, nullptr);
    m->pathfinder->SetThreadCount(0);
    m->SetupCustomLevelPathfinding();
    if (CoverManager* c = CoverManager::instance.get()) c->StartGame();
    ActorManager::instance->StartGame();
    m->SetupGraphMasks();
  }
  static Vector3 GroundAt(float x, float z) {
    RaycastHit hit;
    Physics::SyncTransforms();
    return Physics::Raycast(Vector3(x, 200, z), Vector3::down(), hit, 400.0f, 1) ? hit.point : Vector3(x, 0, z);
  }
  static Vector3 Named(const std::string& name) {
    const GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->transform()->position() : Vector3();
  }
  template <class T>
  T* Spawn(const char* name, const Vector3& at, float yaw) {
    GameObject* prefab = TemplateLibrary::Find(name);
    EXPECT_NE(prefab, nullptr) << name;
    return prefab ? Instantiate(prefab, at, Quaternion::Euler(0, yaw, 0))->template GetComponent<T>() : nullptr;
  }
  // A registered bot of team 0 in the vehicle's driver seat, in a squad of its own.
  AiActorController* Driver(Vehicle* v) {
    const Vector3 at = v->transform()->position() + v->transform()->right() * -4.0f;
    Actor* a = Create("Soldier Eagle", at);
    ActorManager::Register(a);
    a->SpawnAt(at, Quaternion::identity());
    auto* bot = static_cast<AiActorController*>(a->controller.get());
    Squad::Create({bot});
    EXPECT_TRUE(a->EnterSeat(v->seats[0].get(), false));
    return bot;
  }
  // The vehicle's height over the ground (or the sea) below it.
  static float Altitude(const Vehicle* v) {
    const Vector3 p = v->transform()->position();
    RaycastHit hit;
    const float ground = Physics::Raycast(p + Vector3(0, 1, 0), Vector3::down(), hit, 999.0f, 1) ? hit.point.y : 0.0f;
    return p.y - std::max(ground, WaterLevel::GetHeight());
  }
};

TEST_F(BotVehicleMapTest, ABotDrivesAJeepAlongTheRoadsToACapturePointAndGetsOut) {
  ArcadeCar* jeep = Spawn<ArcadeCar>("Jeep", Named("Blue jeep") + Vector3(0, 0.5f, 0), 90.0f);
  ASSERT_NE(jeep, nullptr);
  Step(60);
  AiActorController* bot = Driver(jeep);
  ASSERT_TRUE(bot->driving);
  const Vector3 goal = Named("Lagoon");
  bot->Goto(goal);
  Step(3);
  ASSERT_TRUE(bot->HasPath());
  float pathLength = 0.0f;
  for (size_t i = 1; i < bot->waypoints.size(); ++i) pathLength += Vector3::Distance(bot->waypoints[i - 1], bot->waypoints[i]);
  EXPECT_GT(pathLength, 150.0f);
  float driven = 0.0f;
  Vector3 last = jeep->transform()->position();
  int frame = 0;
  for (; frame < 60 * 90 && bot->HasPath(); ++frame) {
    Step(1);
    driven += Vector3::Distance(last, jeep->transform()->position());
    last = jeep->transform()->position();
    ASSERT_FALSE(jeep->dead);
  }
  EXPECT_FALSE(bot->HasPath()) << "arrived within 90 s";
  EXPECT_GT(driven, 150.0f);
  const Vector3 at = jeep->transform()->position();
  EXPECT_LT(Vector3::Distance(Vector3(at.x, 0, at.z), Vector3(goal.x, 0, goal.z)), 12.0f);
  EXPECT_FALSE(jeep->stuck);
  EXPECT_GT(Vector3::Dot(jeep->transform()->up(), Vector3::up()), 0.8f) << "on its wheels";
  // Arrived, the bot gets out beside the jeep.
  Step(60);
  bot->LeaveVehicle(true);
  EXPECT_FALSE(bot->seated);
  EXPECT_FALSE(bot->actor->seat);
  EXPECT_LT(Vector3::Distance(bot->actor->transform()->position(), jeep->transform()->position()), 5.0f);
}

TEST_F(BotVehicleMapTest, ABotBoatCrossesTheChannel) {
  // From the channel south of the causeway, down the channel and out to where it opens on the
  // southern sea.
  Boat* boat = Spawn<Boat>("Rhib", Vector3(40, 0.3f, -40), 180.0f);
  ASSERT_NE(boat, nullptr);
  Step(30);
  AiActorController* bot = Driver(boat);
  ASSERT_TRUE(bot->isBoatDriver);
  const Vector3 goal(52, 0, -92);
  bot->Goto(goal);
  Step(3);
  ASSERT_TRUE(bot->HasPath());
  int frame = 0;
  float driven = 0.0f;
  Vector3 last = boat->transform()->position();
  for (; frame < 60 * 90 && bot->HasPath(); ++frame) {
    Step(1);
    driven += Vector3::Distance(last, boat->transform()->position());
    last = boat->transform()->position();
    ASSERT_FALSE(boat->dead);
  }
  const Vector3 at = boat->transform()->position();
  EXPECT_FALSE(bot->HasPath()) << "arrived within 90 s";
  EXPECT_LT(Vector3::Distance(Vector3(at.x, 0, at.z), Vector3(goal.x, 0, goal.z)), 12.0f);
  EXPECT_FALSE(boat->stuck);
  EXPECT_TRUE(boat->inWater);
}

TEST_F(BotVehicleMapTest, ABotHelicopterTakesOffAttacksAGroundTargetAndLandsAtTheLandingZone) {
  Helicopter* heli = Spawn<Helicopter>("Attack Helicopter", Named("Blue helicopter") + Vector3(0, 0.5f, 0), 90.0f);
  ASSERT_NE(heli, nullptr);
  Step(30);
  AiActorController* bot = Driver(heli);
  ASSERT_TRUE(bot->isAircraftDriver);
  ASSERT_TRUE(heli->seats[0]->HasAnyMountedWeapons());
  // An objective on the mainland west of the causeway.
  const Vector3 objective = GroundAt(20, 20);
  bot->Goto(objective);
  ASSERT_TRUE(bot->hasFlightWaypoint);
  GameObject* targetObject = GameObject::Create("Target");
  targetObject->transform()->SetPosition(GroundAt(objective.x, objective.z));
  auto* dummy = targetObject->AddComponent<ForcedAiTarget>();
  dummy->SetTeam(1);
  // Up to its cruise height, over to the objective and into an attack run.
  float highest = 0.0f, lowestInRun = 1e9f;
  bool attacked = false;
  int frame = 0;
  for (; frame < 60 * 60 && !(attacked && bot->attackRunAction.TrueDone()); ++frame) {
    Step(1);
    highest = std::max(highest, Altitude(heli));
    if (!bot->attackRunAction.TrueDone()) {
      attacked = true;
      lowestInRun = std::min(lowestInRun, Altitude(heli));
    }
    ASSERT_FALSE(heli->dead);
  }
  EXPECT_GT(highest, 25.0f);
  EXPECT_TRUE(attacked);
  bool fired = false;
  for (const Ref<Weapon>& w : heli->seats[0]->weapons) fired = fired || (w && !w->AmmoFull());
  EXPECT_TRUE(fired) << "the run fires the seat's rockets";
  EXPECT_GT(lowestInRun, 5.0f);
  // Called to the landing zone, it lands there.
  Object::Destroy(targetObject);
  Squad* squad = bot->squad.get();
  ASSERT_NE(squad, nullptr);
  squad->scriptedLanding = true;
  squad->scriptedLandingPosition = Named("Landing zone Blue camp");
  for (frame = 0; frame < 60 * 150 && !bot->touchedDown; ++frame) {
    Step(1);
    ASSERT_FALSE(heli->dead);
  }
  const Vector3 q = heli->transform()->position();
  EXPECT_TRUE(bot->touchedDown) << "a slow descent from cruise height takes over a minute";
  const Vector3 lz = squad->scriptedLandingPosition;
  EXPECT_LT(Vector3::Distance(Vector3(q.x, 0, q.z), Vector3(lz.x, 0, lz.z)), 10.0f);
  Step(120);
  EXPECT_LT(Altitude(heli), 3.0f);
  EXPECT_LT(heli->Velocity().magnitude(), 2.0f);
  EXPECT_FALSE(heli->dead);
}

TEST_F(BotVehicleMapTest, ABotPlaneTakesOffAndFliesAnAttackRunWithoutHittingTheGround) {
  // At the south end of the old airstrip.
  Plane* plane = Spawn<Plane>("Attack Plane", GroundAt(-4, -86) + Vector3(0, 0.8f, 0), 0.0f);
  ASSERT_NE(plane, nullptr);
  Step(30);
  AiActorController* bot = Driver(plane);
  ASSERT_TRUE(bot->isAircraftDriver);
  bot->Goto(Vector3(0, 0, 600));
  GameObject* targetObject = GameObject::Create("Target");
  // A target out on the sea straight down the airstrip: the run starts once the plane is up.
  targetObject->transform()->SetPosition(Vector3(-4, 0, 900));
  targetObject->AddComponent<ForcedAiTarget>()->SetTeam(1);
  float highest = 0.0f, lowestAfterTakeOff = 1e9f;
  bool attacked = false;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step(1);
    highest = std::max(highest, Altitude(plane));
    if (frame > 60 * 12) lowestAfterTakeOff = std::min(lowestAfterTakeOff, Altitude(plane));
    attacked = attacked || !bot->attackRunAction.TrueDone();
    ASSERT_FALSE(plane->dead) << frame;
  }
  EXPECT_GT(highest, 40.0f);
  EXPECT_TRUE(attacked);
  EXPECT_GT(lowestAfterTakeOff, 10.0f);
}

}  // namespace
}  // namespace fp::test
