// The cockpit read-outs and guides: HUD lamps and rounding, the speedometer's truncation, the
// heading, horizon and delta-rotation guides and the joystick's filtered lean.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "air_water_fixture.h"
#include "engine/ui/text.h"
#include "player/fps_actor_controller.h"
#include "vehicles/arcade_car.h"
#include "vehicles/delta_rotation_indicator.h"
#include "vehicles/gear_indicator.h"
#include "vehicles/heading_guide.h"
#include "vehicles/helicopter.h"
#include "vehicles/helicopter_hud.h"
#include "vehicles/joystick.h"
#include "vehicles/pitch_roll_guide.h"
#include "vehicles/plane.h"
#include "vehicles/plane_hud.h"
#include "vehicles/roll_guide.h"
#include "vehicles/speedometer.h"

namespace fp::test {
namespace {

// Each test builds one instrument with the vehicle or body it reads, sets the source values by
// hand and compares the text, lamp state or rotation that comes out. Instruments that need
// references are added to an inactive object, which is activated only once those are assigned.
// Values that a frame might overwrite are followed by a direct call of Update instead of Step;
// where time matters, as in gear changes, turning markers and the joystick, Step advances frames
// of 0.02 s. Rotations are mostly compared through the angle between them, because different Euler
// triples can describe the same orientation.
class InstrumentsTest : public AirWaterTest {
 protected:
  Text* MakeText(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }
  GameObject* Lamp(const char* name) { return GameObject::Create(name); }
  // The angle between two rotations, in degrees.
  static float Between(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
};

// The test writes the plane's speed and altitude itself, so the plane is made kinematic and no
// frame runs between writing a value and reading its label.
TEST_F(InstrumentsTest, ThePlaneHudRoundsToEvenShowsNoNegativeSpeedAndLightsItsLamps) {
  Sea();
  Plane* plane = Make<Plane>(Vector3(0, 300, 0));
  Body(plane)->SetIsKinematic(true);
  GameObject* go = GameObject::Create("HUD");
  go->SetActive(false);
  PlaneHud* hud = go->AddComponent<PlaneHud>();
  hud->plane = plane;
  hud->speedLabel = MakeText("Speed");
  hud->altitudeLabel = MakeText("Altitude");
  hud->gearIndicator.ready = Lamp("Gear on");
  hud->gearIndicator.waiting = Lamp("Gear off");
  // The airbrake and countermeasure indicators get a ready lamp but no waiting lamp, so the
  // updates below also cover indicators that are only half filled in.
  hud->airbrakeIndicator.ready = Lamp("Brake on");
  hud->countermeasureIndicator.ready = Lamp("Flares on");
  go->SetActive(true);
  Step(1);
  // Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14, and 2.5 gives 2 but 3.5
  // gives 4. Ordinary rounding would show 13 and 3. A speed of -3 is shown as 0, not as -3 or 3.
  struct Case {
    float speed, altitude;
    const char *speedText, *altitudeText;
  } cases[] = {{12.5f, 99.5f, "12", "100"}, {13.5f, 0.4f, "14", "0"}, {-3.0f, 2.5f, "0", "2"}, {41.7f, 3.5f, "42", "4"}};
  for (const Case& c : cases) {
    plane->localVelocity = Vector3(0, 0, c.speed);
    plane->altitude = c.altitude;
    hud->Update();
    EXPECT_EQ(hud->speedLabel->text(), c.speedText) << c.speed;
    EXPECT_EQ(hud->altitudeLabel->text(), c.altitudeText) << c.altitude;
  }
  // First state: gear down, airbrake off, countermeasures available. The gear pair must show
  // exactly one of its two lamps, which swap once the gear is retracted.
  EXPECT_TRUE(hud->gearIndicator.ready->activeSelf());
  EXPECT_FALSE(hud->gearIndicator.waiting->activeSelf());
  EXPECT_FALSE(hud->airbrakeIndicator.ready->activeSelf());
  EXPECT_TRUE(hud->countermeasureIndicator.ready->activeSelf());
  plane->RetractLandingGear();
  plane->airbrake = true;
  // Starting the cooldown is enough to put the countermeasure lamp out; no countermeasure has to
  // be launched.
  plane->countermeasureCooldownAction.Start();
  hud->Update();
  EXPECT_FALSE(hud->gearIndicator.ready->activeSelf());
  EXPECT_TRUE(hud->gearIndicator.waiting->activeSelf());
  EXPECT_TRUE(hud->airbrakeIndicator.ready->activeSelf());
  EXPECT_FALSE(hud->countermeasureIndicator.ready->activeSelf());
}

TEST_F(InstrumentsTest, TheHelicopterHudShowsHorizontalAndSignedVerticalSpeedAndTheAutoHoverLamp) {
  Sea();
  Helicopter* heli = Make<Helicopter>(Vector3(0, 300, 0));
  Body(heli)->SetIsKinematic(true);
  GameObject* go = GameObject::Create("HUD");
  go->SetActive(false);
  HelicopterHud* hud = go->AddComponent<HelicopterHud>();
  hud->helicopter = heli;
  hud->horizontalSpeedText = MakeText("Speed");
  hud->verticalSpeedText = MakeText("Climb");
  hud->altitudeText = MakeText("Altitude");
  hud->autoHover.ready = Lamp("Hover on");
  go->SetActive(true);
  Step(1);
  // The horizontal speed comes from x and z alone: the root of 3² + 4² is 5. The vertical speed
  // keeps its sign, and -2.5 goes to the even -2, as 10.5 goes to 10.
  heli->lastVelocity = Vector3(3, -2.5f, 4);
  heli->altitude = 10.5f;
  hud->Update();
  EXPECT_EQ(hud->horizontalSpeedText->text(), "5");
  EXPECT_EQ(hud->verticalSpeedText->text(), "-2");
  EXPECT_EQ(hud->altitudeText->text(), "10");
  EXPECT_FALSE(hud->autoHover.ready->activeSelf());  // no player controller
  FpsActorController* pc = GameObject::Create("Player")->AddComponent<FpsActorController>();
  // The lamp reads the auto-hover flag through this static instance, so the flag has no effect on
  // the HUD until the controller is registered here.
  FpsActorController::instance = pc;
  pc->helicopterAutoHoverEnabled = true;
  hud->Update();
  EXPECT_TRUE(hud->autoHover.ready->activeSelf());
}

TEST_F(InstrumentsTest, TheSpeedometerShowsTheUnsignedForwardSpeedTruncated) {
  GameObject* go = GameObject::Create("Car body");
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Yawed by 90 degrees, the body has its forward axis along world +x, so the x of each case's
  // velocity is the forward speed. The rotation is given to both transform and rigidbody, since no
  // physics step runs here to bring them into line.
  go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  rb->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* dial = GameObject::Create("Dial");
  dial->SetActive(false);
  Text* text = dial->AddComponent<Text>();
  Speedometer* s = dial->AddComponent<Speedometer>();
  s->target = rb;
  dial->SetActive(true);
  // Speeds are metres per second times 3.6: 5 gives 18, and 27.8 gives 100.08, shown as 100.
  // Truncation matters for 3.61, whose 12.996 would round to 13.
  struct Case {
    Vector3 velocity;
    const char* text;
  } cases[] = {{Vector3(-5, 0, 0), "18"},        // reversing shows a positive number
               {Vector3(3.61f, 0, 0), "12"},     // 12.996 truncated
               {Vector3(0, 0, 20), "0"},         // sideways is not forward
               {Vector3(27.8f, 0, 3), "100"}};
  for (const Case& c : cases) {
    rb->SetVelocity(c.velocity);
    s->Update();
    EXPECT_EQ(text->text(), c.text) << c.velocity.x;
  }
}

// The indicator is given only the car; it writes to the Text on its own object. A shift passes
// through the neutral sign first, so reading the new gear too early would see "-". Thirty frames
// are 0.6 s, just past the change.
TEST_F(InstrumentsTest, TheGearTextIsNeutralWhileShiftingThenReverseOrForward) {
  ArcadeCar* car = Make<ArcadeCar>(Vector3(0, -50, 0));
  Body(car)->SetIsKinematic(true);
  GameObject* go = GameObject::Create("Gear");
  go->SetActive(false);
  Text* text = go->AddComponent<Text>();
  GearIndicator* gear = go->AddComponent<GearIndicator>();
  gear->car = car;
  go->SetActive(true);
  Step(1);
  EXPECT_EQ(text->text(), "FWD");
  car->ShiftGear(false);
  Step(1);
  EXPECT_EQ(text->text(), "-");
  Step(30);  // the 0.5 s change is over
  EXPECT_EQ(text->text(), "REV");
  car->ShiftGear(true);
  Step(30);
  EXPECT_EQ(text->text(), "FWD");
}

TEST_F(InstrumentsTest, TheHeadingGuideFollowsTheFlightPathAndReturnsHomeWhenParked) {
  GameObject* body = GameObject::Create("Body");
  Rigidbody* rb = body->AddComponent<Rigidbody>();
  // Without gravity the velocity set below stays level; otherwise the marker would follow a path
  // that sinks more with each frame.
  rb->SetUseGravity(false);
  GameObject* go = GameObject::Create("Marker");
  go->SetActive(false);
  go->transform()->SetParent(body->transform(), false);
  HeadingGuide* guide = go->AddComponent<HeadingGuide>();
  go->SetActive(true);
  // Moving sideways, the marker swings round to look along the velocity.
  rb->SetVelocity(Vector3(10, 0, 0));
  Step(50);
  EXPECT_NEAR(Between(go->transform()->rotation(), Quaternion::LookRotation(Vector3(1, 0, 0))), 0.0f, 0.5f);
  // Parked, it turns back to the cockpit at 200 degrees per second: 40 of its 90 in 0.2 s.
  rb->SetVelocity(Vector3(0.1f, 0, 0));
  Step(10);
  EXPECT_NEAR(Between(go->transform()->rotation(), body->transform()->rotation()), 50.0f, 0.5f);
  // The remaining 50 degrees take 0.25 s at that rate, and these twenty frames give 0.4 s.
  Step(20);
  EXPECT_NEAR(Between(go->transform()->rotation(), body->transform()->rotation()), 0.0f, 0.5f);
  // The test never assigns the body, so this shows that the guide found the rigidbody above it in
  // the hierarchy by itself.
  EXPECT_EQ(guide->body.get(), rb);
}

// The cockpit is turned about all three axes, so each guide must remove its own part and keep the
// rest: the first drops the 20 degrees of roll, the second also the 10 of pitch, and both keep the
// heading of 30.
TEST_F(InstrumentsTest, HorizonGuidesCancelRollOrPitchAndRoll) {
  GameObject* parent = GameObject::Create("Cockpit");
  parent->transform()->SetEulerAngles(Vector3(10, 30, 20));
  GameObject* roll = GameObject::Create("Roll");
  roll->transform()->SetParent(parent->transform(), false);
  roll->AddComponent<RollGuide>();
  GameObject* level = GameObject::Create("Level");
  level->transform()->SetParent(parent->transform(), false);
  level->AddComponent<PitchRollGuide>();
  Step(1);
  EXPECT_NEAR(Between(roll->transform()->rotation(), Quaternion::Euler(10, 30, 0)), 0.0f, 0.01f);
  EXPECT_NEAR(Between(level->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.01f);
}

// The yaw difference, 20 - 30 = -10, is shown as a turn about the needle's local z. Euler angles
// read back between 0 and 360, hence 350; the second check compares the rotation itself and does
// not depend on that form.
TEST_F(InstrumentsTest, ADeltaRotationOfMinusTenDegreesTurnsTheNeedleTo350) {
  GameObject* target = GameObject::Create("Target");
  GameObject* reference = GameObject::Create("Reference");
  target->transform()->SetEulerAngles(Vector3(0, 20, 0));
  reference->transform()->SetEulerAngles(Vector3(0, 30, 0));
  GameObject* needle = GameObject::Create("Needle");
  DeltaRotationIndicator* d = needle->AddComponent<DeltaRotationIndicator>();
  d->target = target->transform();
  d->relativeTo = reference->transform();
  Step(1);
  EXPECT_NEAR(needle->transform()->localEulerAngles().z, 350.0f, 0.01f);
  EXPECT_NEAR(Between(needle->transform()->localRotation(), Quaternion::Euler(0, 0, -10)), 0.0f, 0.01f);
}

// Two delays act in turn. The stick position moves by 0.1 per frame, so full roll takes ten
// frames. The lean, -20 degrees times that position, is then averaged over ten frames. After one
// frame that is -2 averaged with nine zeros, or -0.2.
TEST_F(InstrumentsTest, AHelicopterStickLeansToMinusTwentyWithinAFifthOfASecondSmoothedOverTenFrames) {
  Sea();
  Helicopter* heli = Make<Helicopter>(Vector3(0, 300, 0));
  Body(heli)->SetIsKinematic(true);
  Pilot* p = Board(heli);
  GameObject* go = GameObject::Create("Stick");
  go->SetActive(false);
  Joystick* stick = go->AddComponent<Joystick>();
  stick->vehicleInputType = VehicleControl::VehicleInput::Helicopter;
  stick->driverSeat = heli->seats[0];
  go->SetActive(true);
  p->stick = Vector4(0, 0, 1, 0);  // full roll
  Step(1);
  EXPECT_NEAR(stick->stickPosition.x, 0.1f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z), -0.2f, 1e-3f);
  Step(9);
  EXPECT_NEAR(stick->stickPosition.x, 1.0f, 1e-4f);  // there within 0.2 s
  // The position is full by now, but the average still holds the smaller leans of the way there,
  // so the stick must lag behind -20. Ten more frames replace them all. DeltaAngle turns the
  // stored 0 to 360 angle into a signed one.
  EXPECT_GT(Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z), -20.0f + 1.0f);
  Step(10);
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z), -20.0f, 1e-2f);
  // A plane stick turns about its Y for roll and its X for pitch.
  stick->vehicleInputType = VehicleControl::VehicleInput::Plane;
  // A new filter drops the leans collected as a helicopter stick, so the plane's axes are judged
  // on their own samples.
  stick->angleFilter = MeanFilterVector3(Joystick::ANGLE_SAMPLES);
  p->stick = Vector4(0, 0, 1, 1);
  Step(30);
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().y), 20.0f, 0.05f);
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().x), 20.0f, 0.05f);
}

}  // namespace
}  // namespace fp::test
