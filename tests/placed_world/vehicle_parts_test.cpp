// The world's parts on the built-in vehicle templates, seen working on the island: a burning
// helicopter spins and its rotor disc follows the rotor, a boat under way leaves ripples on the
// sea and its water rush rises with the speed while its compass keeps its heading, the tank's track
// links run with its speed, and a jeep's mudguards and steering wheel follow its front wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/actor_controller_defaults.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/object/template_library.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "placed_world_fixture.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "world/geometry_track.h"
#include "world/inherit_delta_rotation.h"
#include "world/spin_when_burning.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

// A driver who holds the wheel full left and does nothing else.
class SteeringDriver : public ActorControllerDefaults {
 public:
  Vector2 CarInput() override { return {-1.0f, 0.0f}; }
};

class VehiclePartsTest : public PlacedWorldTest {
 protected:
  void SetUp() override {
    PlacedWorldTest::SetUp();
    ASSERT_TRUE(Map("island"));
    Step(1);
  }
  static Vehicle* Make(const char* name, const Vector3& at, float yaw = 0.0f) {
    GameObject* prefab = TemplateLibrary::Find(name);
    if (!prefab) {
      ADD_FAILURE() << "no template " << name;
      return nullptr;
    }
    GameObject* go = Instantiate(prefab, at, Quaternion::Euler(0, yaw, 0));
    return go ? go->GetComponent<Vehicle>() : nullptr;
  }
  static GameObject* Part(Vehicle* v, const char* path) {
    Transform* t = v->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static float Yaw(const Transform* t) { return Mathf::Atan2(t->forward().x, t->forward().z) * Mathf::Rad2Deg; }
};

TEST_F(VehiclePartsTest, ABurningHelicopterSpinsAboutItsMastAndADeadOneDoesNot) {
  Vehicle* burning = Make("Attack Helicopter", Vector3(-20, 80, 0));
  Vehicle* sound = Make("Attack Helicopter", Vector3(20, 80, 0));
  ASSERT_TRUE(burning && sound);
  auto* spin = burning->GetComponent<SpinWhenBurning>();
  ASSERT_NE(spin, nullptr);
  EXPECT_GE(Mathf::Abs(spin->spinTorque.y), 1.5f);
  EXPECT_LE(Mathf::Abs(spin->spinTorque.y), 2.5f);
  burning->burning = true;
  for (int i = 0; i < 25; ++i) {
    burning->engine.power = sound->engine.power = 1.0f;
    Step(1);
  }
  const Vector3 w = burning->rigidbody->transform()->InverseTransformDirection(burning->rigidbody->angularVelocity());
  EXPECT_GT(Mathf::Abs(w.y), 0.3f) << "half a second of its torque";
  EXPECT_GT(w.y * spin->spinTorque.y, 0.0f) << "the way its torque turns";
  EXPECT_LT(sound->rigidbody->angularVelocity().magnitude(), 0.05f) << "a helicopter that does not burn";
  burning->dead = true;
  const float before = Mathf::Abs(w.y);
  Step(25);
  const Vector3 after = burning->rigidbody->transform()->InverseTransformDirection(burning->rigidbody->angularVelocity());
  EXPECT_LT(Mathf::Abs(after.y), before) << "a dead wreck only slows down";

  // The rotor's faint disc takes the rotor's pose.
  Transform* rotor = Part(sound, "Main Rotor")->transform();
  Transform* blur = Part(sound, "Main Rotor Blur")->transform();
  rotor->SetLocalRotation(Quaternion::Euler(0, 37, 0));
  Step(1);
  EXPECT_GT(Quaternion::Dot(blur->rotation(), rotor->rotation()), 0.9999f);
  EXPECT_LT(Vector3::Distance(blur->position(), rotor->position()), 1e-4f);
}

TEST_F(VehiclePartsTest, ABoatUnderWayLeavesRipplesItsRushRisesAndItsCompassHoldsItsHeading) {
  Vehicle* boat = Make("Rhib", Vector3(-96, 0.3f, -30));
  ASSERT_NE(boat, nullptr);
  ParticleSystem* wake = Part(boat, "Wake")->GetComponent<ParticleSystem>();
  auto* rush = Part(boat, "Water Rush")->GetComponent<AudioSource>();
  Transform* compass = Part(boat, "Compass")->transform();
  const float heading = Yaw(compass);
  // At rest (once it has settled from its drop onto the sea): no ripples, no rush.
  Step(50);
  wake->Clear();
  Step(50);
  EXPECT_EQ(wake->particleCount(), 0);
  EXPECT_FLOAT_EQ(rush->volume, 0.0f);
  EXPECT_FALSE(rush->isPlaying());
  // At 7.5 m/s, turning: ripples on the sea's surface, the rush fading in to half its 0.7.
  Rigidbody* body = boat->rigidbody.get();
  for (int i = 0; i < 75; ++i) {
    body->SetVelocity(boat->transform()->forward() * 7.5f);
    body->SetAngularVelocity(Vector3(0, 1.0f, 0));
    Step(1);
    if (i == 9) EXPECT_NEAR(rush->volume, 0.2f, 0.03f) << "at 1 a second";
  }
  // Its target is the speed's share of the 5 to 10 m/s range (a little under 7.5 after the
  // water's drag of the step) times the full 0.7.
  EXPECT_TRUE(rush->isPlaying());
  const float speed = body->velocity().magnitude();
  EXPECT_NEAR(rush->volume, Mathf::Clamp01((speed - 5.0f) / 5.0f) * 0.7f, 0.02f);
  EXPECT_NEAR(rush->volume, 0.35f, 0.05f);
  ASSERT_GT(wake->particleCount(), 0);
  for (const Particle& p : wake->GetParticles()) EXPECT_NEAR(p.position.y, WaterLevel::GetHeight(), 0.16f);
  EXPECT_NEAR(Part(boat, "Wake")->transform()->position().y, 0.0f, 1e-4f) << "the wake is kept at the sea's height";
  // The boat turned about 80 degrees; the compass card did not.
  EXPECT_GT(Mathf::Abs(Mathf::DeltaAngle(heading, Yaw(boat->transform()))), 40.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(heading, Yaw(compass)), 0.0f, 1.0f);
}

TEST_F(VehiclePartsTest, TheTanksTrackLinksMoveOneLinkPerThirtyCentimetres) {
  Vehicle* tank = Make("Tank", Vector3(-40, 20, -12));
  ASSERT_NE(tank, nullptr);
  auto* links = Part(tank, "Track L/Links")->GetComponent<GeometryTrack>();
  auto* belt = Part(tank, "Track L/Links")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(links, nullptr);
  Rigidbody* body = tank->rigidbody.get();
  body->SetUseGravity(false);
  float phase = links->trackPhase;
  for (int i = 0; i < 10; ++i) {
    body->SetVelocity(tank->transform()->forward() * 3.0f);
    body->SetAngularVelocity(Vector3());
    Step(1);
  }
  EXPECT_NEAR(links->trackSpeed, 3.0f, 0.05f) << "the hull's forward speed at the track";
  phase = links->trackPhase;
  Step(1);
  EXPECT_NEAR(std::fmod(links->trackPhase - phase + 1.0f, 1.0f), std::fmod(links->trackSpeed * 0.02f / 0.3f, 1.0f), 1e-3f);
  EXPECT_FLOAT_EQ(belt->GetBlendShapeWeight(0), links->trackPhase);
  EXPECT_GE(links->trackPhase, 0.0f);
  EXPECT_LT(links->trackPhase, 1.0f);
}

TEST_F(VehiclePartsTest, AJeepsMudguardsRideWithItsFrontWheelAndItsSteeringWheelTurnsThreeTimesAsFar) {
  Vehicle* jeep = Make("Jeep", Vector3(-40, 0, -20));
  ASSERT_NE(jeep, nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-40, 50, -20), Vector3::down(), hit, 100.0f, 1));
  jeep->transform()->SetPosition(hit.point + Vector3(0, 0.6f, 0));
  Transform* wheel = Part(jeep, "Wheel FL")->transform();
  Transform* guard = Part(jeep, "Mudguard FL")->transform();
  Transform* other = Part(jeep, "Mudguard FR")->transform();
  const float wheel0 = wheel->localPosition().y, guard0 = guard->localPosition().y, other0 = other->localPosition().y;
  Step(100);  // it drops onto its wheels and settles
  const float travel = wheel->localPosition().y - wheel0;
  EXPECT_GT(Mathf::Abs(travel), 0.02f) << "the suspension moved";
  EXPECT_NEAR(guard->localPosition().y - guard0, travel, 1e-3f);
  EXPECT_NEAR(other->localPosition().y - other0, travel, 1e-3f);
  EXPECT_NEAR(guard->localPosition().x, -other->localPosition().x, 1e-4f) << "only the height follows";
  // A driver steers full left: the steering wheel turns three times as far as the front wheel.
  Transform* steering = Part(jeep, "Steering Column/Steering Wheel")->transform();
  ASSERT_NE(steering->GetComponent<InheritDeltaRotation>(), nullptr);
  const float rest = steering->localEulerAngles().y;
  Actor* driver = Create("Soldier Eagle", hit.point + Vector3(3, 0, 0));
  auto* hands = driver->gameObject()->AddComponent<SteeringDriver>();
  hands->actor = driver;
  driver->controller = hands;
  driver->aiControlled = true;
  driver->SpawnAt(hit.point + Vector3(3, 0, 0), Quaternion::identity());
  ASSERT_TRUE(driver->EnterSeat(jeep->seats[0].get(), false));
  Step(60);
  Transform* model = Part(jeep, "Wheel FL/Model")->transform();
  const float wheelSteer = Mathf::DeltaAngle(0.0f, model->localEulerAngles().y);
  EXPECT_LT(wheelSteer, -5.0f) << "the front wheel is turned left";
  EXPECT_NEAR(Mathf::DeltaAngle(rest, steering->localEulerAngles().y), Mathf::DeltaAngle(0.0f, 3.0f * wheelSteer), 0.5f);
}

}  // namespace
}  // namespace fp::test
