// Every air and water vehicle spawner of the built-in maps has a built-in template of its kind,
// and what it spawns rests on its pad or floats at its mooring instead of falling or sinking.
#include <gtest/gtest.h>

#include <vector>

#include "actors/actor_manager.h"
#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/find_objects.h"
#include "modes/vehicle_spawner.h"
#include "support/engine_fixture.h"
#include "vehicles/vehicle.h"

namespace fp {
namespace {

using AirWaterSpawnsTest = test::EngineTest;

TEST_F(AirWaterSpawnsTest, EveryAirAndWaterSpawnerOfTheBuiltInMapsSpawnsAVehicleThatStaysPut) {
  int aircraft = 0, boats = 0;
  for (const char* map : {"island", "urban", "coastal"}) {
    SCOPED_TRACE(map);
    Engine::Reset();
    ASSERT_TRUE(GameContent::BuildScene("maps", map));
    Engine::RunFrames(1, 0.02f);
    ActorManager* am = ActorManager::instance.get();
    ASSERT_NE(am, nullptr);
    struct Spawned {
      Vehicle* vehicle;
      Vector3 at;
    };
    std::vector<Spawned> spawned;
    for (VehicleSpawner* s : FindObjectsOfType<VehicleSpawner>()) {
      const bool air = VehicleSpawner::TypeIsAircraft(s->typeToSpawn);
      const bool water = VehicleSpawner::TypeIsWatercraft(s->typeToSpawn);
      if (!air && !water) continue;
      GameObject* t = am->defaultVehiclePrefabs[static_cast<size_t>(s->typeToSpawn)].get();
      ASSERT_NE(t, nullptr) << s->gameObject()->name();
      const Vector3 at = s->transform()->position();
      Vehicle* v = Instantiate(t, at, s->transform()->rotation())->GetComponent<Vehicle>();
      ASSERT_NE(v, nullptr) << s->gameObject()->name();
      EXPECT_EQ(v->IsAircraft(), air) << s->gameObject()->name();
      EXPECT_EQ(v->IsWatercraft(), water) << s->gameObject()->name();
      spawned.push_back({v, at});
      (air ? aircraft : boats)++;
    }
    Engine::RunFrames(250, 0.02f);
    for (const Spawned& s : spawned) {
      EXPECT_FALSE(s.vehicle->dead) << s.vehicle->gameObject()->name();
      EXPECT_NEAR(s.vehicle->transform()->position().y, s.at.y, 1.0f) << s.vehicle->gameObject()->name();
    }
  }
  // Coastal's two helicopters; a boat for each side on island and coastal (urban's harbour has no
  // water route between points, so no boats).
  EXPECT_GE(aircraft, 2);
  EXPECT_GE(boats, 4);
}

}  // namespace
}  // namespace fp
