// The small parts around seat weapons and vehicles: the rocket pod's cutoff, the hand wheel, the
// objects of the active seat weapon, the stabilised turret's HUD dot, the countermeasure display
// and the gear lever.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "turret_fixture.h"
#include "vehicles/activate_for_seat_weapon.h"
#include "vehicles/aiming_wheel.h"
#include "vehicles/arcade_car.h"
#include "vehicles/countermeasure_status_indicator.h"
#include "vehicles/mounted_stabilized_turret_ui_aim_indicator.h"
#include "vehicles/rocket_pod_shader_controller.h"
#include "vehicles/shifter.h"

namespace fp::test {
namespace {

using SeatWeaponParts = TurretTest;

// The loaded share is ammo over the configured magazine, so 3 of 12 gives a cutoff of 0.25 and 6
// of 12 gives 0.5.
TEST_F(SeatWeaponParts, TheRocketPodShowsTheLoadedShareAndWritesOnlyWhenItChanges) {
  // The callback runs after MakeMounted has set its own ammo of 50 and before the root is
  // activated, so the weapon wakes with 12.
  auto m = MakeMounted<MountedWeapon>([](Mounted<MountedWeapon>& g) { g.weapon->configuration.ammo = 12; });
  GameObject* pod = GameObject::Create("Pod");
  pod->AddComponent<MeshFilter>();
  pod->AddComponent<MeshRenderer>();
  auto* controller = pod->AddComponent<RocketPodShaderController>();
  controller->weapon = m.weapon;
  m.weapon->ammo = 3;
  Step(1);
  ASSERT_TRUE(controller->material);
  EXPECT_FLOAT_EQ(controller->material->GetFloat("_CutoffUV"), 0.25f);
  // 0.9 is a marker that no ammo count here would produce. It outlives the next frame only if the
  // controller skips the write while ammo stays at 3.
  controller->material->SetFloat("_CutoffUV", 0.9f);
  Step(1);
  EXPECT_FLOAT_EQ(controller->material->GetFloat("_CutoffUV"), 0.9f);
  m.weapon->ammo = 6;
  Step(1);
  EXPECT_FLOAT_EQ(controller->material->GetFloat("_CutoffUV"), 0.5f);
}

TEST_F(SeatWeaponParts, TheHandWheelAndTheActiveWeaponObjectsFollowTheSeat) {
  GameObject* joint = GameObject::Create("Joint");
  // 350 degrees is a pitch of -10, and the wheel turns five times as far about z, to -50. Wrap is
  // needed because the angle may be read back as 310.
  joint->transform()->SetLocalEulerAngles(Vector3(350, 0, 0));
  auto* wheel = GameObject::Create("Wheel")->AddComponent<AimingWheel>();
  wheel->target = joint->transform();
  Step(1);
  EXPECT_NEAR(TurretClamp::Wrap(wheel->transform()->localEulerAngles().z), -50.0f, 1e-3f);

  auto m = MakeMounted<MountedWeapon>();
  auto* shown = m.vehicle->gameObject()->AddComponent<ActivateForSeatWeapon>();
  shown->seat = m.seat;
  GameObject* sight = GameObject::Create("Sight");
  shown->objects = {Ref<GameObject>(sight)};
  Step(1);
  EXPECT_TRUE(sight->activeSelf());  // an empty seat leaves the objects as they are
  // No controller is asked for, since the test needs only an occupied seat. The sight stays on
  // because the seated gunner's weapon is active.
  Gunner(m.vehicle, nullptr);
  Step(1);
  EXPECT_TRUE(sight->activeSelf());
  m.weapon->Holster();  // the seat has no active weapon now
  Step(1);
  EXPECT_FALSE(sight->activeSelf());
}

// Each axis is a share of its range. The bearing is clamped to -90..90, so 45 degrees gives (45 +
// 90) / 180 = 0.75. The pitch has no clamp set here and is measured against a full turn around the
// middle: -36 / 360 + 0.5 = 0.4.
TEST_F(SeatWeaponParts, TheAimDotSitsWhereTheJointsPointWithinTheirClamps) {
  auto m = MakeMounted<MountedStabilizedTurret>([](Mounted<MountedStabilizedTurret>& g) {
    g.weapon->bearingTransform = g.bearing;
    g.weapon->pitchTransform = g.pitch;
    g.weapon->clampX = {true, -90.0f, 90.0f};
  });
  auto* dot = GameObject::Create("Dot")->AddComponent<MountedStabilizedTurretUIAimIndicator>();
  dot->turret = m.weapon;
  m.bearing->SetLocalEulerAngles(Vector3(0, 45, 0));
  m.pitch->SetLocalEulerAngles(Vector3(-36, 0, 0));
  const Vector2 p = dot->IndicatorPoint();
  EXPECT_NEAR(p.x, 0.75f, 1e-4f);
  EXPECT_NEAR(p.y, -36.0f / 360.0f + 0.5f, 1e-4f);
}

// The frame counts depend on the default length of Step: 45 frames must fall short of the
// one-second cooldown and 55 must outlast it. Changing either the step or the cooldown means
// choosing new counts.
TEST_F(SeatWeaponParts, TheCountermeasureDisplayShowsNotReadyForTheWholeCooldown) {
  Vehicle* v = MakeVehicle(1);
  v->hasCountermeasures = true;
  v->countermeasuresCooldown = 1.0f;
  v->countermeasureCooldownAction = TimedAction(1.0f);
  auto* display = GameObject::Create("Display")->AddComponent<CountermeasureStatusIndicator>();
  display->vehicle = v;
  display->readyText = "READY";
  display->notReadyText = "WAIT";
  display->textIndicator = GameObject::Create("Text")->AddComponent<Text>();
  display->readyObject = GameObject::Create("Ready");
  display->notReadyObject = GameObject::Create("Not Ready");
  Step(1);
  EXPECT_EQ(display->textIndicator->text(), "READY");
  v->FireCountermeasures();
  for (int i = 0; i < 45; ++i) {
    Step(1);
    // Checked on every frame, so a display that turned ready partway through the cooldown would
    // fail here.
    EXPECT_EQ(display->textIndicator->text(), "WAIT");
  }
  EXPECT_TRUE(display->notReadyObject->activeSelf());
  EXPECT_FALSE(display->readyObject->activeSelf());
  Step(10);
  EXPECT_EQ(display->textIndicator->text(), "READY");
  EXPECT_TRUE(display->readyObject->activeSelf());
}

TEST_F(SeatWeaponParts, TheGearLeverLeansForwardInForwardGearAndBackInReverse) {
  FlatGround();
  GameObject* prefab = TemplateLibrary::Find("Jeep");
  ArcadeCar* car = Instantiate(prefab, Vector3(), Quaternion::identity())->GetComponent<ArcadeCar>();
  GameObject* lever = GameObject::Create("Lever");
  lever->transform()->SetParent(car->transform(), false);
  Shifter* shifter = lever->AddComponent<Shifter>();
  // Twenty frames give the lever time to reach its forward end, where forwardAmount is 1 and the
  // tilt about x is 30 degrees.
  Step(20);
  EXPECT_FLOAT_EQ(shifter->forwardAmount, 1.0f);
  EXPECT_NEAR(lever->transform()->localEulerAngles().x, 30.0f, 1e-3f);
  car->inReverseGear = true;
  // One long frame of 0.1 s catches the lever on its way: it has gone from 1 to 0.5, so it swings
  // over instead of snapping into reverse.
  Step(1, 0.1f);
  EXPECT_NEAR(shifter->forwardAmount, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace fp::test
