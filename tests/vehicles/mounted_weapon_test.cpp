// Seat weapons: firing along the muzzle, no fire while the vehicle burns, the push on the body,
// drawing and putting away with the seat; the plain turret's clamps, its per-frame cap, the AI's
// correction and the unsigned arc test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "turret_fixture.h"
#include "vehicles/mounted_turret.h"
#include "weapons/projectile.h"

namespace fp::test {
namespace {

using MountedWeapons = TurretTest;

// Stored Euler angles run from 0 to 360. Wrapping makes them signed, 350 becoming -10, so results
// can be compared with limits such as -45 to 45.
float LocalYaw(Transform* t) { return TurretClamp::Wrap(t->localEulerAngles().y); }
// A raised barrel reads as a negative pitch, since a positive turn about x points forward
// downwards.
float LocalPitch(Transform* t) { return TurretClamp::Wrap(t->localEulerAngles().x); }

TEST_F(MountedWeapons, ShotsLeaveAlongTheMuzzleAndPushTheVehicleBack) {
  auto m = MakeMounted<MountedWeapon>([](Mounted<MountedWeapon>& g) { g.weapon->vehicleRigidbodyRecoilForce = 2.0f; });
  // Turned 30 degrees away from the vehicle's forward, the muzzle gives a direction of its own, so
  // a shot or a push along the hull would fail the checks below.
  m.muzzle->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  InputController* c = nullptr;
  Gunner(m.vehicle, &c);
  ASSERT_EQ(m.seat->activeWeapon.get(), m.weapon);
  // The weapon needs these frames after the gunner sits down before it is drawn and ready to fire.
  Step(2);
  ASSERT_TRUE(m.weapon->unholstered);
  std::vector<Vector3> directions;
  // The directions are noted as the projectiles spawn, so nothing that happens to them in flight
  // can affect the comparison.
  m.weapon->onSpawnProjectiles.AddListener([&](const std::vector<Projectile*>& ps) {
    for (Projectile* p : ps) directions.push_back(p->transform()->forward());
  });
  const int before = m.weapon->ammo;
  m.weapon->Fire(Vector3::up(), false);  // the given direction is ignored
  ASSERT_EQ(directions.size(), 1u);
  const Vector3 muzzleForward = m.muzzle->forward();
  EXPECT_GT(Vector3::Dot(directions[0], muzzleForward), 0.9999f);
  EXPECT_EQ(m.weapon->ammo, before - 1);
  // The push shows in the body's velocity only after a frame has run.
  Step(1);
  // A velocity change of 2 m/s against the shot.
  EXPECT_NEAR(Vector3::Dot(m.vehicle->rigidbody->velocity(), muzzleForward), -2.0f, 0.05f);
}

// The weapon is first shown to be able to fire, so the later refusal comes from the burning alone.
// Calling Fire directly must be refused as well, which the unchanged ammunition shows.
TEST_F(MountedWeapons, ABurningVehicleCannotFire) {
  auto m = MakeMounted<MountedWeapon>();
  Gunner(m.vehicle, nullptr);
  Step(2);
  EXPECT_TRUE(m.weapon->CanFire());
  m.vehicle->burnTime = 10.0f;
  m.vehicle->StartBurning(nullptr);
  EXPECT_FALSE(m.weapon->CanFire());
  const int before = m.weapon->ammo;
  m.weapon->Fire(Vector3::forward(), true);
  EXPECT_EQ(m.weapon->ammo, before);
}

// Putting away clears the drawn state and the seat's active weapon, but the gun stays visible, as
// it is part of the vehicle. Even Hide leaves its object active, so hidden and inactive are
// separate states here.
TEST_F(MountedWeapons, PuttingAwayKeepsTheWeaponInPlaceAndLeavingTheSeatPutsItAway) {
  auto m = MakeMounted<MountedWeapon>();
  Actor* gunner = Gunner(m.vehicle, nullptr);
  Step(2);
  EXPECT_EQ(gunner->activeWeapon.get(), m.weapon);
  EXPECT_EQ(m.weapon->seat.get(), m.seat);
  gunner->LeaveSeat(false);
  EXPECT_FALSE(m.weapon->unholstered);
  EXPECT_EQ(m.seat->activeWeapon.get(), nullptr);
  EXPECT_TRUE(m.weapon->gameObject()->activeSelf());
  EXPECT_FALSE(m.weapon->IsHidden());
  m.weapon->Hide();
  EXPECT_TRUE(m.weapon->IsHidden());
  EXPECT_TRUE(m.weapon->gameObject()->activeSelf());
  // A seat weapon with an empty magazine starts reloading as it is drawn.
  m.weapon->ammo = 0;
  // Leaving the seat ended the gunner's use of the weapon, so the user is set again before it is
  // drawn by hand.
  m.weapon->SetUser(gunner);
  m.weapon->Unholster();
  EXPECT_TRUE(m.weapon->reloading);
  EXPECT_TRUE(m.weapon->configuration.forceAutoReload);
}

// The two sources start with different priorities, 100 and 90, so that on leaving each must get
// its own value back and not a shared default. While the player sits, his own gun has priority 0
// and no spatial blend, so it is heard without position or distance, and the other seat's gun has
// priority 1.
TEST_F(MountedWeapons, ThePlayersSeatHearsItsWeaponInFirstPersonAndTheOtherSeatsThroughTheVehicle) {
  MountedWeapon* other = nullptr;
  auto m = MakeMounted<MountedWeapon>([&](Mounted<MountedWeapon>& g) {
    g.weapon->gameObject()->AddComponent<AudioSource>()->priority = 100;
    GameObject* gun = GameObject::Create("Rear Gun");
    gun->transform()->SetParent(g.vehicle->transform(), false);
    // The source is added before the weapon, which is never handed it and must pick it up from its
    // own object.
    gun->AddComponent<AudioSource>()->priority = 90;
    other = gun->AddComponent<MountedWeapon>();
    GameObject* rear = GameObject::Create("Rear Seat");
    rear->transform()->SetParent(g.vehicle->transform(), false);
    Seat* seat = rear->AddComponent<Seat>();
    seat->weapons = {Ref<Weapon>(other)};
    // The rear seat joins the vehicle's list, through which its weapon can be reached when the
    // player sits down in the other seat.
    g.vehicle->seats.emplace_back(seat);
  });
  AudioSource* own = m.weapon->audioSource.get();
  AudioSource* rear = other->audioSource.get();
  ASSERT_TRUE(own && rear);
  Actor* player = Gunner(m.vehicle, nullptr, false);
  EXPECT_EQ(own->priority, 0);
  EXPECT_FLOAT_EQ(own->spatialBlend, 0.0f);
  EXPECT_EQ(rear->priority, 1);
  player->LeaveSeat(false);
  EXPECT_EQ(own->priority, 100);
  EXPECT_EQ(rear->priority, 90);
  EXPECT_FLOAT_EQ(own->spatialBlend, 1.0f);
}

TEST_F(MountedWeapons, TheTurretClampWrapsStoredAnglesAndStopsAtItsLimits) {
  TurretClamp clamp{true, -45.0f, 45.0f};
  // Wrapping comes before clamping: 350 becomes -10 and is in range, while 190 becomes -170 and
  // stops at -45, not at 45. The limits themselves count as in range.
  struct Case {
    float angle, clamped;
    bool inRange;
  } cases[] = {{350, -10, true}, {50, 45, false}, {-50, -45, false}, {45, 45, true}, {190, -45, false}, {10, 10, true}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(clamp.ClampAngle(c.angle), c.clamped) << c.angle;
    EXPECT_EQ(clamp.IsInRange(c.angle), c.inRange) << c.angle;
  }

  auto m = MakeMounted<MountedTurret>([](Mounted<MountedTurret>& g) {
    g.weapon->bearingTransform = g.bearing;
    g.weapon->pitchTransform = g.pitch;
    g.weapon->clampX = {true, -45.0f, 45.0f};
  });
  EXPECT_NEAR(LocalYaw(m.bearing), 0.0f, 1e-3f);  // set to the middle of the clamp
  m.bearing->SetLocalEulerAngles(Vector3(0, 40, 0));
  // 40 plus 10 would be 50, so the bearing stops at 45. In the second case a zero drag still runs
  // the clamp, and the stored 350 must come out as -10; taken as it stands, it would be pushed to
  // 45.
  m.weapon->Aim(Vector2(10, 0));
  EXPECT_NEAR(LocalYaw(m.bearing), 45.0f, 1e-3f);
  m.bearing->SetLocalEulerAngles(Vector3(0, 350, 0));
  m.weapon->Aim(Vector2(0, 0));
  EXPECT_NEAR(LocalYaw(m.bearing), -10.0f, 1e-3f);
}

// A drag of (30, 40) has length 50 and is scaled by a fifth to (6, 8), which keeps its direction.
// Capping each axis alone would give (10, 10). The bearing adds 6 to the 10 from the first call.
TEST_F(MountedWeapons, OneFrameTurnsTheTurretAtMostTenDegrees) {
  auto m = MakeMounted<MountedTurret>([](Mounted<MountedTurret>& g) {
    g.weapon->bearingTransform = g.bearing;
    g.weapon->pitchTransform = g.pitch;
  });
  m.weapon->Aim(Vector2(30, 0));
  EXPECT_NEAR(LocalYaw(m.bearing), 10.0f, 1e-3f);
  // The cap is on the length of the pair: (6, 8) stays, (30, 40) becomes (6, 8).
  m.weapon->Aim(Vector2(30, 40));
  EXPECT_NEAR(LocalYaw(m.bearing), 16.0f, 1e-3f);
  EXPECT_NEAR(LocalPitch(m.pitch), -8.0f, 1e-3f);  // dragging up raises the barrel
}

TEST_F(MountedWeapons, AnAiGunnerTurnsTheTurretTowardsWhereItFaces) {
  auto m = MakeMounted<MountedTurret>([](Mounted<MountedTurret>& g) {
    g.weapon->bearingTransform = g.bearing;
    g.weapon->pitchTransform = g.pitch;
    g.weapon->clampX = {true, -60.0f, 60.0f};
  });
  InputController* c = nullptr;
  Gunner(m.vehicle, &c);
  c->facingDirection = Quaternion::Euler(0, 40, 0) * Vector3::forward();
  Step(1);
  // The correction is proportional to the error: 5 × sin 40° ≈ 3.2 degrees in the first frame.
  EXPECT_NEAR(LocalYaw(m.bearing), 5.0f * std::sin(40.0f * Mathf::Deg2Rad), 0.3f);
  // The correction shrinks with the error, so the turret closes in on 40 degrees without a fixed
  // arrival time; 120 frames bring it within half a degree.
  Step(120);
  EXPECT_NEAR(LocalYaw(m.bearing), 40.0f, 0.5f);
  // This direction lies outside the arc, so the turret must come to rest on the limit of -60.
  c->facingDirection = Quaternion::Euler(0, -90, 0) * Vector3::forward();
  Step(120);
  EXPECT_NEAR(LocalYaw(m.bearing), -60.0f, 1e-3f);
}

TEST_F(MountedWeapons, TheArcTestUsesUnsignedAnglesAndOnlyAYawClampMakesAClampedTurret) {
  auto m = MakeMounted<MountedTurret>([](Mounted<MountedTurret>& g) {
    g.weapon->bearingTransform = g.bearing;
    g.weapon->pitchTransform = g.pitch;
    g.weapon->clampX = {true, -60.0f, 60.0f};
    g.weapon->clampY = {true, -30.0f, 30.0f};
  });
  const Vector3 base = m.bearing->position();
  // Builds a point 50 m from the bearing at the given angles. Pitch is negated so that positive
  // values in the table mean upwards.
  auto at = [&](float yaw, float pitch) { return base + Quaternion::Euler(-pitch, yaw, 0) * Vector3::forward() * 50.0f; };
  // Both sides of each arc are measured by size: -50 passes a limit of 60 just as 50 does, and 70
  // and -70 both fail. A point must pass both arcs, so (20, 40) fails on its pitch alone.
  struct Case {
    float yaw, pitch;
    bool reachable;
  } cases[] = {{0, 0, true}, {50, 0, true}, {-50, 0, true}, {70, 0, false}, {-70, 10, false}, {20, 20, true}, {20, 40, false}};
  EXPECT_TRUE(m.weapon->IsClampedTurret());
  for (const Case& c : cases) EXPECT_EQ(m.weapon->CanAimAt(at(c.yaw, c.pitch)), c.reachable) << c.yaw << " " << c.pitch;

  auto free = MakeMounted<MountedTurret>([](Mounted<MountedTurret>& g) {
    g.weapon->bearingTransform = g.bearing;
    g.weapon->pitchTransform = g.pitch;
    g.weapon->clampY = {true, -10.0f, 10.0f};
  });
  EXPECT_FALSE(free.weapon->IsClampedTurret());
  // Without a yaw clamp even a point almost straight overhead and slightly behind counts as
  // reachable, although the pitch is limited to 10 degrees.
  EXPECT_TRUE(free.weapon->CanAimAt(free.bearing->position() + Vector3(0, 100, -1)));
  // The pitch limit still holds when turning. One drag of 9 would stay inside it and also under
  // the cap for one call, so it takes two, 18 in sum, to reach the stop at -10.
  free.weapon->Aim(Vector2(0, 9));
  free.weapon->Aim(Vector2(0, 9));
  EXPECT_NEAR(LocalPitch(free.pitch), -10.0f, 1e-3f);
}

}  // namespace
}  // namespace fp::test
