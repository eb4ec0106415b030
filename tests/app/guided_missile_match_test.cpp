// A guided missile in the program's own match on the island: a blue bot takes the gunner's seat
// of an attack helicopter held in a hover, turns from the chin gun to the seat's air missile pod
// against a red tank with its driver ahead, locks it, fires, and the missile flies on the tank it
// tracks until it hits it. (Its driver sits enclosed, so the bots see the tank, armoured, where an
// open seat's driver would be a soldier.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "island_play_fixture.h"
#include "support/frame_thread_paths.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/projectile.h"
#include "weapons/target_seeking_missile.h"
#include "weapons/target_tracker.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

class GuidedMissileMatchTest : public IslandPlayTest {
 protected:
  // Level, the nose towards the vehicle.
  static Quaternion Facing(const Vector3& from, const Vehicle* v) {
    Vector3 d = v->transform()->position() - from;
    d.y = 0.0f;
    return Quaternion::LookRotation(d);
  }
  template <class T>
  static T* Spawn(const char* name, const Vector3& at, float yaw) {
    GameObject* prefab = TemplateLibrary::Find(name);
    EXPECT_NE(prefab, nullptr) << name;
    GameObject* go = prefab ? Instantiate(prefab, at, Quaternion::Euler(0, yaw, 0)) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
  }
  static void LeaveOnly(int team, const Actor* keep) {
    for (Actor* a : ActorManager::AliveActors())
      if (a != keep && a->team == team) a->KillSilently();
  }
  // A living bot of the team on foot, seated in the vehicle's seat in a squad of its own that
  // holds the vehicle.
  static Actor* SeatedBot(int team, Vehicle* vehicle, int seat) {
    for (const auto& ref : ActorManager::AliveActorsOnTeam(team))
      if (Actor* a = ref.get(); a && a->aiControlled && !a->seat) {
        auto* ai = dynamic_cast<AiActorController*>(a->controller.get());
        if (!ai) continue;
        a->isInvulnerable = true;
        Squad::Create({ai}, nullptr, nullptr, vehicle);
        EXPECT_TRUE(a->EnterSeat(vehicle->seats[static_cast<size_t>(seat)].get(), false));
        return a;
      }
    return nullptr;
  }
};

TEST_F(GuidedMissileMatchTest, ABotGunnerLocksTheAirMissilePodOnATankAndItsMissileTracksItHome) {
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  player->actor->isInvulnerable = true;

  // The helicopter hovers level 10 m over the blue side of the road, nose east; the tank stands 90 m
  // ahead on the road with its red driver.
  const Vector3 heliAt(-50.0f, GroundBelow(Vector3(-50, 0, 0)) + 10.0f, 0.0f);
  Vehicle* heli = Spawn<Vehicle>("Attack Helicopter", heliAt, 90.0f);
  ASSERT_NE(heli, nullptr);
  Vector3 tankAt(40.0f, 0.0f, 0.0f);
  tankAt.y = GroundBelow(tankAt) + 0.5f;
  Vehicle* tank = Spawn<Vehicle>("Tank", tankAt, -90.0f);
  ASSERT_NE(tank, nullptr);
  Frames(10);
  if (Rigidbody* rb = heli->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);  // the pilot holds the hover
  heli->transform()->SetPositionAndRotation(heliAt, Facing(heliAt, tank));

  ASSERT_GE(heli->seats.size(), 2u);
  Seat* gunnerSeat = heli->seats[1].get();
  Weapon* pod = nullptr;
  for (const Ref<Weapon>& w : gunnerSeat->weapons)
    if (w && w->gameObject()->name() == "Air Missile Pod") pod = w.get();
  ASSERT_NE(pod, nullptr) << "the gunner's seat carries the air missile pod";
  ASSERT_TRUE(pod->targetTracker) << "with its tracker";
  TargetTracker* tracker = pod->targetTracker.get();
  ASSERT_NE(gunnerSeat->weapons.front().get(), pod) << "the chin gun is the seat's first weapon";

  Actor* driver = SeatedBot(1, tank, 0);
  ASSERT_NE(driver, nullptr);
  Actor* gunner = SeatedBot(0, heli, 1);
  ASSERT_NE(gunner, nullptr);
  LeaveOnly(1, driver);
  EXPECT_NE(gunnerSeat->activeWeapon.get(), pod) << "the gunner sits down at the chin gun";

  Ref<TargetSeekingMissile> missile;
  pod->onSpawnProjectiles.AddListener([&](const std::vector<Projectile*>& ps) {
    for (Projectile* p : ps)
      if (auto* m = dynamic_cast<TargetSeekingMissile*>(p); m && !missile) missile = m;
  });
  const float tankHealth = tank->health;
  bool switched = false, locked = false;
  int frame = 0;
  for (; frame < 60 * 30 && !missile; ++frame) {
    // The tank's driver is marked (as a spotted enemy is), so the gunner makes it out wherever
    // its idle look wanders.
    if (frame % 60 == 0) driver->Highlight(2.0f);
    // The tank is the only red target: the other red soldiers leave the match as they come.
    if (frame % 30 == 0) LeaveOnly(1, driver);
    Frames(1);
    heli->transform()->SetPositionAndRotation(heliAt, Facing(heliAt, tank));
    switched = switched || gunnerSeat->activeWeapon.get() == pod;
    locked = locked || (tracker->TargetIsLocked() && tracker->vehicleTarget.get() == tank);
  }
  EXPECT_TRUE(switched) << "against the tank the gunner takes the missiles";
  EXPECT_TRUE(locked) << "the pod's tracker locks the tank";
  ASSERT_TRUE(missile) << "the gunner fires a guided missile within 30 s";
  EXPECT_EQ(missile->currentTarget.get(), tank) << "the missile is handed the locked tank";
  EXPECT_TRUE(missile->isTrackingTarget);

  // It flies on the tank, even as the tank moves, and hits it.
  float nearest = 1e9f;
  for (frame = 0; frame < 60 * 8 && missile && tank->health >= tankHealth; ++frame) {
    Frames(1);
    if (missile) nearest = std::min(nearest, Vector3::Distance(missile->transform()->position(), tank->transform()->position()));
  }
  EXPECT_LT(tank->health, tankHealth) << "the missile hits the tank";
  EXPECT_LT(nearest, 8.0f);
}

}  // namespace
}  // namespace fp
