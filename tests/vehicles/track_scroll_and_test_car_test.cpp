// The tank's belt texture scrolling with the hull's forward speed, and the stand-alone test car
// driven from the raw input axes: front wheels steer, back wheels drive or brake, and each wheel
// mesh follows its collider.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/template_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "vehicle_fixture.h"
#include "vehicles/car_controller.h"
#include "vehicles/tank.h"
#include "world/uv_vehicle_track_scroll.h"

namespace fp::test {
namespace {

using TrackScroll = VehicleTest;

TEST_F(TrackScroll, TheBuiltInTanksBeltsScrollByHalfTheirForwardSpeed) {
  GameObject* go = Instantiate(TemplateLibrary::Find("Tank"), Vector3(0, 50, 0), Quaternion::identity());
  Tank* tank = go->GetComponent<Tank>();
  ASSERT_NE(tank, nullptr);
  go->GetComponent<Rigidbody>()->SetIsKinematic(true);
  tank->SetEnabled(false);  // the test sets the hull's speed
  Step(1);
  for (const char* name : {"Track L", "Track R"}) {
    UvVehicleTrackScroll* scroll = go->transform()->Find(name)->gameObject()->GetComponent<UvVehicleTrackScroll>();
    ASSERT_NE(scroll, nullptr) << name;
    EXPECT_EQ(scroll->vehicle.get(), tank);
    ASSERT_TRUE(scroll->material);
  }
  UvVehicleTrackScroll* left = go->transform()->Find("Track L")->gameObject()->GetComponent<UvVehicleTrackScroll>();
  const Vector2 before = left->material->mainTextureOffset();
  tank->localVelocity = Vector3(3, 0, 4);  // sideways speed does not count
  Step(30, 0.02f);
  const Vector2 after = left->material->mainTextureOffset();
  EXPECT_NEAR(after.x - before.x, 0.0f, 1e-5f);
  EXPECT_NEAR(after.y - before.y, 0.5f * 4.0f * 30 * 0.02f, 1e-3f);
  tank->localVelocity = Vector3(0, 0, -2);  // reversing runs it back
  Step(10, 0.02f);
  EXPECT_NEAR(left->material->mainTextureOffset().y - after.y, -0.5f * 2.0f * 10 * 0.02f, 1e-3f);
}

class TestCar : public VehicleTest {
 protected:
  void TearDown() override {
    InputSimulator::Clear();
    VehicleTest::TearDown();
  }
  // A 1000 kg box on four wheel colliders with a mesh each, its mass centre 0.3 m down.
  CarController* Make() {
    GameObject* root = GameObject::Create("Test Car");
    root->SetActive(false);
    root->transform()->SetPosition(Vector3(0, 0.6f, 0));
    root->AddComponent<Rigidbody>()->SetMass(1000.0f);
    BoxCollider* box = root->AddComponent<BoxCollider>();
    box->SetCenter(Vector3(0, 0.5f, 0));
    box->SetSize(Vector3(1.8f, 0.6f, 4.0f));
    CarController* car = root->AddComponent<CarController>();
    GameObject* mass = GameObject::Create("Mass Center");
    mass->transform()->SetParent(root->transform(), false);
    mass->transform()->SetLocalPosition(Vector3(0, -0.3f, 0));
    car->MassCenter = mass->transform();
    for (int i = 0; i < 4; ++i) {
      const Vector3 at(i % 2 ? 0.8f : -0.8f, 0.0f, i < 2 ? 1.3f : -1.3f);
      GameObject* w = GameObject::Create("Wheel");
      w->transform()->SetParent(root->transform(), false);
      w->transform()->SetLocalPosition(at);
      WheelCollider* c = w->AddComponent<WheelCollider>();
      c->radius = 0.38f;
      GameObject* mesh = GameObject::Create("Mesh");
      mesh->transform()->SetParent(root->transform(), false);
      mesh->transform()->SetLocalPosition(at);
      (i < 2 ? car->WheelColForward : car->WheelColBack).emplace_back(c);
      (i < 2 ? car->wheelsMeshF : car->wheelsMeshB).emplace_back(mesh->transform());
    }
    root->SetActive(true);
    return car;
  }
};

TEST_F(TestCar, TheRawAxesSteerTheFrontAndDriveOrBrakeTheBackAndTheMeshesFollow) {
  FlatGround();
  CarController* car = Make();
  Step(2, Time::fixedDeltaTime());
  EXPECT_NEAR(car->GetComponent<Rigidbody>()->centerOfMass().y, -0.3f, 1e-5f);
  ASSERT_EQ(car->wheelData.size(), 4u);
  EXPECT_EQ(car->wheelData[0].col.get(), car->WheelColForward[0].get());
  EXPECT_EQ(car->wheelData[2].col.get(), car->WheelColBack[0].get());
  // No input: the back wheels brake with 50, nothing steers.
  for (const auto& w : car->WheelColBack) EXPECT_FLOAT_EQ(w->brakeTorque, 50.0f);
  for (const auto& w : car->WheelColForward) EXPECT_FLOAT_EQ(w->steerAngle, 0.0f);
  Step(60, Time::fixedDeltaTime());  // settle on the springs
  // Forward and right, read raw: full steer and full motor torque at once.
  InputSimulator::PressKey(KeyCode::W);
  InputSimulator::PressKey(KeyCode::D);
  Step(1, Time::fixedDeltaTime());
  for (const auto& w : car->WheelColForward) {
    EXPECT_FLOAT_EQ(w->steerAngle, 40.0f);
    EXPECT_FLOAT_EQ(w->motorTorque, 0.0f);
  }
  for (const auto& w : car->WheelColBack) {
    EXPECT_FLOAT_EQ(w->brakeTorque, 0.0f);
    EXPECT_FLOAT_EQ(w->motorTorque, 130.0f);
  }
  InputSimulator::ReleaseKey(KeyCode::D);
  Step(90, Time::fixedDeltaTime());
  EXPECT_GT(car->transform()->position().z, 0.5f) << "it drives forward";
  // Each mesh stands on its collider's contact, one wheel radius up, turned by its spin and steer.
  for (const CarController::WheelData& d : car->wheelData) {
    WheelHit hit;
    ASSERT_TRUE(d.col->GetGroundHit(hit));
    EXPECT_NEAR(Vector3::Dot(d.wheelTransform->position() - hit.point, car->transform()->up()), 0.38f, 0.05f);
    EXPECT_GE(d.rotation, 0.0f);
    EXPECT_LT(d.rotation, 360.0f);
    EXPECT_LT(Quaternion::Angle(d.wheelTransform->localRotation(), Quaternion::Euler(d.rotation, d.col->steerAngle, 90.0f)),
              0.5f);
  }
  // Let go: the back wheels brake again.
  InputSimulator::ReleaseKey(KeyCode::W);
  Step(1, Time::fixedDeltaTime());
  for (const auto& w : car->WheelColBack) EXPECT_FLOAT_EQ(w->brakeTorque, 50.0f);
  // Off the ground a mesh hangs at its start height less the offset.
  car->GetComponent<Rigidbody>()->SetIsKinematic(true);
  car->transform()->SetPosition(Vector3(0, 20, 0));
  Step(3, Time::fixedDeltaTime());
  for (const CarController::WheelData& d : car->wheelData)
    EXPECT_NEAR(d.wheelTransform->localPosition().y, d.wheelStartPos.y - 0.1f, 1e-4f);
}

}  // namespace
}  // namespace fp::test
