// The stabilised turret (notches, turn-rate cap, the AI's 3-degree step, the aim held in the world
// while the vehicle turns) and the mortar (its arc numbers, the per-frame range, a point above the
// apex refused); the vehicle filter, the blip's visibility and colours, the horn, the auto-repair
// weapon and the team light.
#include <gtest/gtest.h>

#include <cmath>

#include "core/color_scheme.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
#include "turret_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/car_horn.h"
#include "vehicles/auto_repair_vehicle_weapon.h"
#include "vehicles/mortar.h"
#include "vehicles/mounted_stabilized_turret.h"
#include "vehicles/owner_indicator.h"
#include "weapons/projectile.h"
#include "frontend/vehicle_blip.h"
#include "vehicles/vehicle_filter.h"

namespace fp::test {
namespace {

using TurretKinds = TurretTest;
using Stabilized = MountedStabilizedTurret;

// Wrap gives a signed angle, so a turret turned left reads as a negative yaw; the tests below
// expect -45 and -60 where a 0 to 360 reading would give 315 and 300.
float Yaw(Transform* t) { return TurretClamp::Wrap(t->localEulerAngles().y); }

Mounted<Stabilized> Joints(Mounted<Stabilized>& g) {
  g.weapon->bearingTransform = g.bearing;
  g.weapon->pitchTransform = g.pitch;
  return g;
}

TEST_F(TurretKinds, ANotchLiftsThePitchLimitAroundItsBearing) {
  auto m = MakeMounted<Stabilized>([](Mounted<Stabilized>& g) {
    Joints(g);
    g.weapon->clampY = {true, -10.0f, 40.0f};
    // After the type come the centre bearing, the half-width of the full effect, the width of the
    // fade on each side and the lift in degrees. Within 20 degrees of 180 the lower limit is -10 +
    // 15 = 5, and over the next 10 degrees the lift falls evenly to nothing.
    g.weapon->clampNotch = {{Stabilized::ClampYNotch::Type::AffectMin, 180.0f, 20.0f, 10.0f, 15.0f}};
  });
  struct Case {
    // Bearing 205 is 25 degrees from the centre, half-way through the fade, so half the lift
    // remains: -10 + 7.5 = -2.5. At 210 the fade has ended. The entry for -180 must equal the one
    // for 180, which holds only if the distance is measured around the circle.
    float bearing, lo;
  } cases[] = {{180, 5}, {-180, 5}, {195, 5}, {205, -2.5f}, {155, -2.5f}, {210, -10}, {0, -10}};
  for (const Case& c : cases) {
    EXPECT_NEAR(m.weapon->NotchedPitchLimits(c.bearing).x, c.lo, 1e-4f) << c.bearing;
    EXPECT_FLOAT_EQ(m.weapon->NotchedPitchLimits(c.bearing).y, 40.0f);
  }
  // An AffectMax notch lowers the top instead, and overlapping notches add up.
  m.weapon->clampNotch.push_back({Stabilized::ClampYNotch::Type::AffectMax, 0.0f, 10.0f, 0.0f, 5.0f});
  // Bearing 2 is 2 degrees from the first centre and 3 from this one, inside both half-widths of
  // 10, so the top falls by 5 twice: 40 - 10 = 30.
  m.weapon->clampNotch.push_back({Stabilized::ClampYNotch::Type::AffectMax, 5.0f, 10.0f, 0.0f, 5.0f});
  EXPECT_FLOAT_EQ(m.weapon->NotchedPitchLimits(2.0f).y, 30.0f);
}

TEST_F(TurretKinds, TheTurnRateCapAndTheAiStepLimitOneFrame) {
  auto capped = MakeMounted<Stabilized>([](Mounted<Stabilized>& g) {
    Joints(g);
    g.weapon->useMaxTurnSpeed = true;
    g.weapon->maxTurnSpeed = 100.0f;
  });
  // This frame sets the frame time that limits the Aim call below: 100 x 0.02 = 2 degrees,
  // although 10 are asked for.
  Step(1, 0.02f);
  capped.weapon->Aim(Vector2(10, 0));
  EXPECT_NEAR(Yaw(capped.bearing), 2.0f, 1e-2f);  // 100 °/s at 50 frames per second

  auto ai = MakeMounted<Stabilized>([](Mounted<Stabilized>& g) { Joints(g); }, Vector3(10, 0, 0));
  InputController* c = nullptr;
  Gunner(ai.vehicle, &c);
  // The wanted direction is 90 degrees to the side and 40 up, so both axes are far beyond one step
  // and each must come out as the 3-degree limit.
  c->facingDirection = Quaternion::Euler(-40, 90, 0) * Vector3::forward();
  const Vector2 step = ai.weapon->AimInput();
  EXPECT_FLOAT_EQ(step.x, 3.0f);
  EXPECT_FLOAT_EQ(step.y, 3.0f);
  Step(1);
  EXPECT_NEAR(Yaw(ai.bearing), 3.0f, 0.05f);
}

TEST_F(TurretKinds, TheAimStaysInTheWorldWhileTheVehicleTurnsUntilTheClampStopsIt) {
  auto m = MakeMounted<Stabilized>([](Mounted<Stabilized>& g) {
    Joints(g);
    g.weapon->clampX = {true, -60.0f, 60.0f};
  });
  InputController* c = nullptr;
  Gunner(m.vehicle, &c, false);  // the player, not dragging
  Step(2);
  const Vector3 aim = m.muzzle->forward();
  // Nine turns of 5 degrees bring the vehicle to 45. The bearing has to turn back by the same
  // amount each frame, so it ends at -45 while the muzzle's world direction stays as recorded.
  for (int i = 1; i <= 9; ++i) {
    m.vehicle->transform()->SetRotation(Quaternion::Euler(0, 5.0f * i, 0));
    Step(1);
  }
  EXPECT_GT(Vector3::Dot(m.muzzle->forward(), aim), 0.9999f);
  EXPECT_NEAR(Yaw(m.bearing), -45.0f, 0.1f);
  m.vehicle->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Step(1);
  EXPECT_NEAR(Yaw(m.bearing), -60.0f, 0.1f);  // held at the clamp
  // The stored aim follows the barrel, so turning back brings the barrel with the vehicle.
  EXPECT_GT(Vector3::Dot(m.weapon->targetRotation * Vector3::forward(), m.pitch->forward()), 0.9999f);
  // At the clamp the barrel pointed to a world yaw of 90 - 60 = 30, and that became the stored
  // aim. With the vehicle at 60 the bearing is therefore 30 - 60 = -30; had the first aim of 0
  // been kept, it would still sit at -60.
  m.vehicle->transform()->SetRotation(Quaternion::Euler(0, 60, 0));
  Step(1);
  EXPECT_NEAR(Yaw(m.bearing), -30.0f, 0.1f);
}

TEST_F(TurretKinds, TheMortarArcReachesItsApexAndItsRangeMovesPerFrame) {
  auto m = MakeMounted<Mortar>([](Mounted<Mortar>& g) {
    g.weapon->configuration.projectilePrefab = TemplateLibrary::Find("Mortar Shell");
  });
  ASSERT_NEAR(m.weapon->Gravity(), -9.81f, 1e-3f);
  // Both numbers follow from gravity and an apex of 200 m: the rise takes sqrt(2 x 200 / 9.81) =
  // 6.386 s and starts at 9.81 x 6.386 = 62.64 m/s.
  EXPECT_NEAR(m.weapon->riseTime, 6.386f, 1e-3f);
  EXPECT_NEAR(m.weapon->launchUpSpeed, 62.64f, 1e-2f);
  EXPECT_FLOAT_EQ(m.weapon->configuration.effectiveRange, 300.0f);
  const auto v = Mortar::CalculateProjectileVelocity(Vector3(), Vector3(0, 0, 100), 200.0f, m.weapon->riseTime,
                                                     m.weapon->launchUpSpeed, -9.81f);
  ASSERT_TRUE(v.has_value());
  // A target level with the launch point is reached after one rise and an equally long fall, so
  // the 100 m are spread over 12.77 s, about 7.83 m/s.
  EXPECT_NEAR(v->z, 100.0f / (2.0f * 6.386f), 1e-2f);
  EXPECT_NEAR(v->y, 62.64f, 1e-2f);
  // A point at 201 m lies above the 200 m apex. The shell has no height left to fall from, so no
  // flight time exists and the result is empty.
  EXPECT_FALSE(Mortar::CalculateProjectileVelocity(Vector3(), Vector3(0, 201, 100), 200.0f, m.weapon->riseTime,
                                                   m.weapon->launchUpSpeed, -9.81f));

  InputController* c = nullptr;
  Gunner(m.vehicle, &c, false);
  EXPECT_FLOAT_EQ(m.weapon->range, 100.0f);  // the default on every draw
  c->rangeInput = 1.0f;
  // The range counts frames and not seconds, so 60 frames add about 60 m to the 100. The tolerance
  // allows for one frame more or less.
  Step(60, 1.0f / 60.0f);
  EXPECT_NEAR(m.weapon->range, 160.0f, 1.01f);  // one metre a frame
  // Another 300 frames would lead to 460, so the range stops at effectiveRange; the 400 frames
  // down below stop at a floor of 10 in the same way.
  Step(300, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(m.weapon->range, 300.0f);
  c->rangeInput = -1.0f;
  Step(400, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(m.weapon->range, 10.0f);
}

TEST_F(TurretKinds, TheMortarLobsItsShellToTheGroundPointAndRefusesAPointAboveItsApex) {
  FlatGround();
  auto m = MakeMounted<Mortar>([](Mounted<Mortar>& g) {
    g.weapon->configuration.projectilePrefab = TemplateLibrary::Find("Mortar Shell");
    // An apex of 20 m, in place of the 200 m above, lets an ordinary block in the scene stand
    // higher than the arc.
    g.weapon->trajectoryHeight = 20.0f;
  });
  m.vehicle->rigidbody->SetIsKinematic(true);
  InputController* c = nullptr;
  Gunner(m.vehicle, &c, false);
  c->facingDirection = Vector3::forward();
  Step(5);
  ASSERT_TRUE(m.weapon->unholstered);
  EXPECT_NEAR(m.weapon->TargetPoint().z, 100.0f, 1e-3f);
  EXPECT_NEAR(m.weapon->TargetPoint().y, 0.0f, 1e-3f);
  std::vector<Projectile*> shells;
  m.weapon->onSpawnProjectiles.AddListener([&](const std::vector<Projectile*>& ps) { shells = ps; });
  m.weapon->lastFireTime = -100.0f;
  m.weapon->Fire(Vector3::forward(), true);
  ASSERT_EQ(shells.size(), 1u);
  const Vector3 velocity = shells[0]->velocity;
  EXPECT_NEAR(velocity.y, m.weapon->launchUpSpeed, 1e-3f);
  EXPECT_GT(velocity.z, 0.0f);

  // A bot gunner's spotted target on a block 40 m high: the ground point under it lies above the
  // 20 m apex.
  GameObject* block = GameObject::Create("Block");
  // The box is 40 m high and centred at 20, so its top is at 40 and its foot on the ground.
  block->transform()->SetPosition(Vector3(0, 20, 100));
  block->AddComponent<BoxCollider>()->SetSize(Vector3(20, 40, 20));
  InputController* bot = nullptr;
  Actor* gunner = m.seat->occupant.get();
  // The player has to free the seat first, because the bot gunner takes the same one.
  gunner->LeaveSeat(false);
  Gunner(m.vehicle, &bot);
  bot->target = LightSoldier(1, Vector3(0, 40, 100));
  Step(2);
  EXPECT_GT(m.weapon->TargetPoint().y, 39.0f);
  EXPECT_FALSE(m.weapon->CanFire());
  shells.clear();
  const int before = m.weapon->ammo;
  m.weapon->lastFireTime = -100.0f;
  m.weapon->Fire(Vector3::forward(), true);
  EXPECT_TRUE(shells.empty());
  EXPECT_EQ(m.weapon->ammo, before);
  // The direct call returns null as well, so the refusal does not depend on the caller asking
  // CanFire first.
  EXPECT_EQ(m.weapon->SpawnProjectile(Vector3::forward(), m.muzzle->position()), nullptr);
}

TEST_F(TurretKinds, TheVehicleFilterPassesByKindAndWritesItsFlags) {
  FlatGround();
  Vehicle* land = MakeVehicle(1);
  land->targetType = ActorTargetType::Unarmored;
  Vehicle* jet = MakeVehicle(1);
  jet->targetType = ActorTargetType::AirFastMover;
  Vehicle* heli = MakeVehicle(1);
  heli->targetType = ActorTargetType::Air;
  Vehicle* frontline = MakeVehicle(1);
  frontline->aiUseStrategy = Vehicle::AiUseStrategy::OnlyFromFrontlineSpawn;
  auto* apc = Instantiate(TemplateLibrary::Find("APC"), Vector3(20, 0, 0), Quaternion::identity())->GetComponent<ArcadeCar>();

  EXPECT_TRUE(VehicleFilter::any.VehiclePassesFilter(nullptr));
  for (Vehicle* v : {land, jet, heli, frontline, static_cast<Vehicle*>(apc)}) EXPECT_TRUE(VehicleFilter::any.VehiclePassesFilter(v));
  VehicleFilter noLand;
  noLand.landcraft = false;
  EXPECT_FALSE(noLand.VehiclePassesFilter(land));
  EXPECT_TRUE(noLand.VehiclePassesFilter(apc));  // amphibious decides
  VehicleFilter noAmphibious;
  noAmphibious.amphibious = false;
  const VehicleFilter copy = noAmphibious.Clone();
  EXPECT_FALSE(copy.VehiclePassesFilter(apc));
  VehicleFilter onlyAir;
  // Three flags are cleared in one chain; air, watercraft and amphibious keep their default of
  // true, as the string below shows.
  onlyAir.landcraft = onlyAir.airFastmover = onlyAir.allowOnlyFromFrontlineSpawnUsage = false;
  EXPECT_TRUE(onlyAir.VehiclePassesFilter(heli));
  EXPECT_FALSE(onlyAir.VehiclePassesFilter(jet));
  EXPECT_FALSE(onlyAir.VehiclePassesFilter(frontline));
  EXPECT_EQ(onlyAir.ToString(),
            "landcraft=False, ambphibious=True, watercraft=True, air=True, airFastmover=False, allowOnlyFrontline=False");
}

TEST_F(TurretKinds, TheBlipShowsWhatThePlayerMayKnowInItsColours) {
  GameObject* pointObject = GameObject::Create("Base");
  pointObject->SetActive(false);
  SpawnPoint* point = pointObject->AddComponent<SpawnPoint>();
  pointObject->SetActive(true);
  point->owner = 1;
  VehicleSpawner* spawner = GameObject::Create("Spawner")->AddComponent<VehicleSpawner>();
  spawner->spawnPoint = point;
  Vehicle* car = MakeVehicle(2);
  car->spawner = spawner;
  VehicleBlip* blip = GameObject::Create("Blip")->AddComponent<VehicleBlip>();
  blip->SetVehicle(car);
  EXPECT_FLOAT_EQ(blip->transform()->localScale().x, car->blipScale * 2.0f);
  // Empty, from a spawner at the enemy's base, never used: hidden; once used, grey.
  EXPECT_FALSE(blip->ShouldShow());
  spawner->lastSpawnedVehicleHasBeenUsed = true;
  EXPECT_TRUE(blip->ShouldShow());
  EXPECT_EQ(blip->BlipColor(), Color::grey());
  // Moving the point to the player's side is enough to show the car, though it is again marked as
  // unused.
  point->owner = 0;
  spawner->lastSpawnedVehicleHasBeenUsed = false;
  EXPECT_TRUE(blip->ShouldShow());
  Actor* own = LightSoldier(0, Vector3(3, 0, 0));
  ASSERT_TRUE(own->EnterVehicle(car));
  EXPECT_EQ(blip->BlipColor(), Color::Lerp(ColorScheme::TeamColor(0), Color::white(), 0.2f));

  // A turret: hidden while empty; manned by the enemy only while highlighted.
  Vehicle* turret = MakeVehicle(1, Vector3(10, 0, 0));
  turret->isTurret = true;
  VehicleBlip* turretBlip = GameObject::Create("Turret Blip")->AddComponent<VehicleBlip>();
  turretBlip->SetVehicle(turret);
  EXPECT_FALSE(turretBlip->ShouldShow());
  Actor* enemy = LightSoldier(1, Vector3(12, 0, 0));
  ASSERT_TRUE(enemy->EnterVehicle(turret));
  EXPECT_FALSE(turretBlip->ShouldShow());
  turret->Highlight(4.0f);
  EXPECT_TRUE(turretBlip->ShouldShow());
  EXPECT_EQ(turretBlip->BlipColor(), Color::Lerp(ColorScheme::TeamColor(1), Color::white(), 0.2f));

  // The Ref turns false once the object is destroyed; the plain blip pointer would dangle and
  // could not be tested.
  const Ref<VehicleBlip> held(blip);
  car->Die(nullptr);
  Step(2);
  EXPECT_FALSE(held);  // a dead vehicle's blip removes itself
}

TEST_F(TurretKinds, TheHornMarksItsDriverAndTheRepairWeaponMendsItsVehicle) {
  auto horn = MakeMounted<CarHorn>();
  Actor* driver = Gunner(horn.vehicle, nullptr);
  Step(2);
  horn.weapon->lastFireTime = -100.0f;
  EXPECT_FALSE(driver->IsHighlighted());
  horn.weapon->Fire(Vector3::forward(), true);
  EXPECT_FLOAT_EQ(horn.weapon->lastFireTime, Time::time());
  EXPECT_EQ(horn.weapon->ammo, 50);  // the shot spends nothing
  Step(1);
  EXPECT_TRUE(driver->IsHighlighted());
  EXPECT_FALSE(horn.seat->HasActiveWeaponNonHorn());

  auto repair = MakeMounted<AutoRepairVehicleWeapon>({}, Vector3(10, 0, 0));
  Gunner(repair.vehicle, nullptr);
  Step(2);
  // A single shot gives 100 health; starting from 500 leaves room below the maximum, so a cap
  // cannot hide the amount.
  repair.vehicle->health = 500.0f;
  repair.weapon->lastFireTime = -100.0f;
  repair.weapon->Fire(Vector3::forward(), true);
  EXPECT_FLOAT_EQ(repair.vehicle->health, 600.0f);
  EXPECT_TRUE(repair.seat->HasActiveWeaponNonHorn());
}

TEST_F(TurretKinds, TheTeamLightIsOffWithoutAnOwnerAndDarkenedTeamColourWithOne) {
  GameObject* go = GameObject::Create("Light");
  go->AddComponent<MeshFilter>();
  MeshRenderer* r = go->AddComponent<MeshRenderer>();
  // The indicator is added after the renderer and is given none by hand; it has to find the one on
  // its own object.
  OwnerIndicator* light = go->AddComponent<OwnerIndicator>();
  Step(1);
  EXPECT_EQ(light->indicatorRenderer.get(), r);
  EXPECT_FALSE(r->enabled());
  light->SetOwner(1);
  EXPECT_TRUE(r->enabled());
  EXPECT_EQ(r->material()->color(), Color::Lerp(ColorScheme::TeamColor(1), Color::black(), 0.2f));
  light->SetOwner(-1);
  EXPECT_FALSE(r->enabled());
}

}  // namespace
}  // namespace fp::test
