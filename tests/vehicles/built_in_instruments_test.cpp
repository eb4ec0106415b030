// The instruments on the built-in vehicles: the jeep's dashboard reads its forward speed in km/h
// and its gear while a soldier drives it; the attack helicopter's flight guides follow its
// attitude and flight path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/template_library.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "turret_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/vehicle.h"

namespace fp::test {
namespace {

using BuiltInInstruments = TurretTest;

void ExpectAngles(const Vector3& got, const Vector3& want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(got[i], want[i]), 0.0f, 0.5f) << what << " axis " << i;
}

TEST_F(BuiltInInstruments, TheJeepsDashboardReadsItsForwardSpeedAndGear) {
  FlatGround();
  GameObject* go = Instantiate(TemplateLibrary::Find("Jeep"), Vector3(0, 0.3f, 0), Quaternion::identity());
  ArcadeCar* jeep = go->GetComponent<ArcadeCar>();
  ASSERT_NE(jeep, nullptr);
  Transform* speed = go->transform()->Find("Dashboard/Speed Dial");
  Transform* gear = go->transform()->Find("Dashboard/Gear Dial");
  ASSERT_TRUE(speed && gear) << "the jeep has a dashboard";
  Text* speedText = speed->gameObject()->GetComponent<Text>();
  Text* gearText = gear->gameObject()->GetComponent<Text>();
  ASSERT_TRUE(speedText && gearText);
  Step(60);
  EXPECT_EQ(speedText->text(), "0");
  InputController* c = nullptr;
  Gunner(jeep, &c);
  Step(30);
  c->carInput = Vector2(0, 1);
  Step(150);
  Rigidbody* body = go->GetComponent<Rigidbody>();
  const float kmh = Vector3::Dot(body->velocity(), go->transform()->forward()) * 3.6f;
  ASSERT_GT(kmh, 20.0f);
  EXPECT_NEAR(std::stof(speedText->text()), kmh, 2.0f) << "km/h, whole numbers";
  EXPECT_EQ(gearText->text(), "D");
  // Hard reverse: the read-out stays unsigned and the gear turns to reverse.
  c->carInput = Vector2(0, -1);
  for (int i = 0; i < 600 && !jeep->inReverseGear; ++i) Step(1);
  ASSERT_TRUE(jeep->inReverseGear);
  Step(90);
  const float back = Vector3::Dot(body->velocity(), go->transform()->forward()) * 3.6f;
  ASSERT_LT(back, -3.0f);
  EXPECT_NEAR(std::stof(speedText->text()), -back, 2.0f);
  EXPECT_EQ(gearText->text(), "R");
}

TEST_F(BuiltInInstruments, TheHelicoptersGuidesKeepItsHeadingAndPitchAndFollowItsFlightPath) {
  GameObject* go = Instantiate(TemplateLibrary::Find("Attack Helicopter"), Vector3(0, 100, 0), Quaternion::identity());
  Vehicle* heli = go->GetComponent<Vehicle>();
  ASSERT_NE(heli, nullptr);
  heli->SetEnabled(false);  // the test moves the body
  Rigidbody* body = go->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  Transform* roll = go->transform()->Find("Flight Guides/Roll Guide");
  Transform* level = go->transform()->Find("Flight Guides/Pitch Roll Guide");
  Transform* heading = go->transform()->Find("Flight Guides/Heading Guide");
  ASSERT_TRUE(roll && level && heading);
  // Nose down 10, turned to 30, rolled 25: the horizon drops the roll, the level guide keeps the heading only.
  const Quaternion attitude = Quaternion::Euler(10, 30, 25);
  go->transform()->SetRotation(attitude);
  body->SetRotation(attitude);
  Step(1);
  ExpectAngles(roll->eulerAngles(), Vector3(10, 30, 0), "roll guide");
  ExpectAngles(level->eulerAngles(), Vector3(0, 30, 0), "pitch and roll guide");
  // Sliding sideways along +x at 10 m/s: within a second the heading marker points along it.
  body->SetVelocity(Vector3(10, 0, 0));
  body->SetAngularVelocity(Vector3());
  Step(60);
  EXPECT_GT(Vector3::Dot(heading->forward(), Vector3(1, 0, 0)), 0.99f);
}

}  // namespace
}  // namespace fp::test
