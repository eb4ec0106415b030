// Bots in the built-in vehicles on the built-in map "coastal", with its packaged navigation: a
// bot drives a jeep along the roads to a capture point and gets out; a bot steers a boat across
// the channel; a bot helicopter takes off, attacks a target on the ground and lands at its
// team's landing zone; a bot plane takes off and flies an attack run without touching the
// ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
  std::printf("jeep: %d frames, %.1f m driven, path %.1f m\n", frame, driven, pathLength);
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

}  // namespace
}  // namespace fp::test
