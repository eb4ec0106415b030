// What the soldier templates leave in the world and what the player's camera does at the water
// line, on the built-in island: footprints behind a walking soldier, ripples round a swimmer, the
// blue tint under water; and the island's field radio that the player's kick switches on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "placed_world_fixture.h"
#include "player/fps_actor_controller.h"
#include "core/kick_activator.h"
#include "core/game_manager.h"
#include "engine/render/light.h"
#include "support/walking_controller.h"
#include "support/physics_helpers.h"
#include "world/fp_light_intensity.h"
#include "world/water/underwater_camera.h"
#include "world/water_level.h"

namespace fp::test {
namespace {


class SoldierTracesTest : public PlacedWorldTest {
 protected:
  void SetUp() override {
    PlacedWorldTest::SetUp();
    ASSERT_TRUE(Map("island"));
    Step(1);
  }
  static ParticleSystem* Child(Actor* a, const char* name) {
    Transform* t = a->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<ParticleSystem>() : nullptr;
  }
  Actor* Walking(const Vector3& at, const Vector3& velocity) {
    Actor* a = Create("Soldier Eagle", at);
    auto* walk = a->gameObject()->AddComponent<WalkingController>();
    walk->actor = a;
    walk->velocity = velocity;
    a->controller = walk;
    a->aiControlled = true;
    a->SpawnAt(at, Quaternion::LookRotation(velocity.sqrMagnitude() > 0 ? velocity.normalized() : Vector3::forward()));
    return a;
  }
  static float Ground(float x, float z) {
    RaycastHit hit;
    return Physics::Raycast(Vector3(x, 50, z), Vector3::down(), hit, 100.0f, 1) ? hit.point.y : -1000.0f;
  }
};

TEST_F(SoldierTracesTest, AWalkingSoldierLeavesAFootprintPerFootEverySecondBehindHim) {
  const Vector3 start(-50, Ground(-50, 0), 0);  // east along the west road
  ASSERT_GT(start.y, 0.5f);
  Actor* a = Walking(start, Vector3(2, 0, 0));
  ParticleSystem* prints = Child(a, "Footprints");
  ASSERT_NE(prints, nullptr);
  // Each foot's first print comes 0.1 s after it is stamped.
  Step(3);
  EXPECT_EQ(prints->particleCount(), 0);
  Step(5);
  EXPECT_EQ(prints->particleCount(), 2);
  Step(160);  // 3.36 s in: a print per foot at 0, 1, 2 and 3 s
  ASSERT_EQ(prints->particleCount(), 8);
  const Vector3 now = a->transform()->position();
  EXPECT_GT(now.x - start.x, 5.0f) << "he walked on";
  std::vector<float> along;
  for (const Particle& p : prints->GetParticles()) {
    // On the ground (1 cm over the soles), beside his path, and behind him.
    EXPECT_NEAR(p.position.y, Ground(p.position.x, p.position.z) + 0.01f, 0.08f);
    EXPECT_LT(Mathf::Abs(p.position.z - start.z), 0.3f);
    EXPECT_LT(p.position.x, now.x);
    along.push_back(p.position.x);
  }
  std::sort(along.begin(), along.end());
  EXPECT_NEAR(along.front(), start.x, 0.3f);
  EXPECT_NEAR(along.back() - along.front(), 3.0f * 2.0f, 0.6f) << "a second apart at 2 m/s";

  // A soldier who stands still stamps his prints on the same spots.
  Actor* still = Walking(Vector3(-40, Ground(-40, 4), 4), Vector3());
  Step(110);
  ASSERT_GT(Child(still, "Footprints")->particleCount(), 0);
  for (const Particle& p : Child(still, "Footprints")->GetParticles()) EXPECT_NEAR(p.position.x, -40.0f, 0.3f);
}

TEST_F(SoldierTracesTest, RipplesSpreadOnTheWaterRoundASwimmerOnly) {
  // Chest deep off the west shore, and on dry land.
  const float seabed = Ground(-97, 0);
  ASSERT_LT(seabed, -0.9f);
  Actor* swimmer = Walking(Vector3(-97, seabed, 0), Vector3());
  Actor* walker = Walking(Vector3(-20, Ground(-20, 8), 8), Vector3());
  ParticleSystem* ripples = Child(swimmer, "Ripples");
  ASSERT_NE(ripples, nullptr);
  EXPECT_FALSE(ripples->isPlaying()) << "the system is stopped; the ripples are emitted one by one";
  Step(61);  // 1.2 s: a ripple each half second (rate 2)
  EXPECT_EQ(Child(walker, "Ripples")->particleCount(), 0);
  const Vector3 chest = swimmer->transform()->Find("Ripples")->position();
  float depth = 0.0f;
  if (WaterLevel::IsInWater(chest, depth)) {
    ASSERT_GE(ripples->particleCount(), 2);
    ASSERT_LE(ripples->particleCount(), 3);
    for (const Particle& p : ripples->GetParticles()) EXPECT_NEAR(p.position.y, 0.0f, 0.16f) << "on the surface";
  } else {
    ADD_FAILURE() << "the swimmer's chest is out of the water at " << chest.y;
  }
}

TEST_F(SoldierTracesTest, ThePlayersViewTurnsBlueUnderTheWaterLine) {
  Actor* player = Create("Player Soldier Eagle", Vector3(-20, Ground(-20, 8), 8));
  auto* controller = player->GetComponent<FpsActorController>();
  ASSERT_NE(controller, nullptr);
  Camera* view = controller->fpCamera.get();
  ASSERT_NE(view, nullptr);
  auto* tint = view->GetComponent<UnderwaterCamera>();
  ASSERT_NE(tint, nullptr);
  ASSERT_NE(view->GetComponent<FPLightIntensity>(), nullptr) << "and the sun switch for the shadow";
  struct Case {
    float y;
    bool overlay;
  } cases[] = {{1.0f, false}, {-0.3f, true}, {-3.0f, true}};
  view->SetEnabled(true);  // as when the player is spawned
  for (const Case& c : cases) {
    view->transform()->SetPosition(Vector3(-97, c.y, 0));
    EXPECT_EQ(tint->ShowsOverlay(), c.overlay) << c.y;
  }
  view->SetEnabled(false);
  EXPECT_FALSE(tint->ShowsOverlay()) << "a switched-off camera draws nothing";
}

TEST_F(SoldierTracesTest, ThePlayersControllerSwitchesTheSunOffForHisViewInShadow) {
  GameManager* gm = GameManager::instance.get();
  if (!gm) gm = GameObject::Create("Game Manager")->AddComponent<GameManager>();
  GameObject* sunObject = GameObject::Create("Test Sun");
  sunObject->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
  gm->sceneSunlight = Ref<Light>(sunObject->AddComponent<Light>());
  const Vector3 at(-50, Ground(-50, 0), 0);
  Actor* player = SpawnSoldier("Player Soldier Eagle", at, 90.0f);
  auto* shade = player->GetComponent<FpsActorController>()->fpCamera->GetComponent<FPLightIntensity>();
  ASSERT_NE(shade, nullptr);
  Step(2);
  EXPECT_FALSE(shade->isInShadow) << "under the open sky";
  StaticBoxCollider(at + Vector3(0, 4, 0), Vector3(6, 0.3f, 6), 0, "Roof");
  Step(2);
  EXPECT_TRUE(shade->isInShadow) << "under a roof";
}

TEST_F(SoldierTracesTest, AKickSwitchesTheFieldRadioOn) {
  GameObject* radio = Top("Field Radio");
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->layer(), LevelSystem::KickActivator::LAYER) << "its box was moved to the kick layer";
  GameObject* idle = At("Field Radio", "Idle");
  GameObject* playing = At("Field Radio", "Playing");
  ASSERT_NE(playing, nullptr);
  EXPECT_TRUE(idle->activeSelf());
  EXPECT_FALSE(playing->activeSelf());

  // The player stands a metre off, looks down at the set and kicks.
  const Vector3 set = radio->transform()->position() + Vector3(0, 0.55f, 0);
  Actor* player = SpawnSoldier("Player Soldier Eagle", set + Vector3(-1.0f, -0.55f, 0), 90.0f);
  auto* controller = player->GetComponent<FpsActorController>();
  Step(52);  // a freshly spawned player kicks after a second
  Transform* eye = controller->fpCamera->transform();
  // (The view's pitch, as the mouse leaves it: the look turns the camera root from where it is.)
  player->transform()->Find("CameraRoot")->SetLocalRotation(Quaternion::Euler(40, 0, 0));
  Step(1);
  ASSERT_LT(eye->forward().y, -0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(eye->position(), 0.6f, eye->forward(), hit, FpsActorController::KICK_RANGE,
                                  FpsActorController::KICK_MASK, QueryTriggerInteraction::Ignore));
  ASSERT_EQ(hit.collider->gameObject(), radio) << "the kick meets the radio's box first";
  controller->StartKick();
  Step(10);  // 0.2 s: the foot has not landed yet
  EXPECT_TRUE(idle->activeSelf());
  Step(5);  // it lands a quarter of a second in
  EXPECT_FALSE(idle->activeSelf());
  ASSERT_TRUE(playing->activeSelf());

  // The music starts half a second later; the dial glows amber; the lamp blinks twice as it
  // sparks (lit, dark at a quarter of its second, lit at half) and stays lit green.
  auto* music = playing->GetComponent<AudioSource>();
  auto* lamp = At("Field Radio", "Playing/Lamp")->GetComponent<Renderer>();
  const Color lit(0.1f, 1.0f, 0.2f, 1.0f), dark(0.2f, 0.2f, 0.2f, 1.0f);
  Step(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(At("Field Radio", "Playing/Sparks")->GetComponent<ParticleSystem>()->isPlaying());
  const Color dial = At("Field Radio", "Playing/Dial")->GetComponent<Renderer>()->material()->color();
  EXPECT_NEAR(dial.r, 1.0f, 1e-4f);
  EXPECT_NEAR(dial.g, 0.6f, 1e-4f);
  EXPECT_NEAR(dial.b, 0.1f, 1e-4f);
  Step(12);  // a quarter of a second after the effect began
  EXPECT_NEAR(lamp->material()->color().g, dark.g, 0.1f);
  Step(13);  // 0.52 s
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(lamp->material()->color().g, lit.g, 0.1f);
  Step(40);
  const Color end = lamp->material()->color();
  EXPECT_NEAR(end.r, lit.r, 1e-4f);
  EXPECT_NEAR(end.g, lit.g, 1e-4f);
  EXPECT_NEAR(end.b, lit.b, 1e-4f);
}

}  // namespace
}  // namespace fp::test
