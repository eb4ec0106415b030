// The small world details the built-in maps carry, seen working in the built map scenes: the paved
// roads, the ground's normal map, the sea's ambience at the options' volume, the town's bell, the
// turning, bobbing and hovering things at the bases and at sea, the reservoir's waves and float,
// plants on their side of the water line, and the sinking boat's debris.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/extensions.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"
#include "engine/render/texture.h"
#include "placed_world_fixture.h"
#include "world/water/deactivate_underwater.h"
#include "world/force_height.h"
#include "world/material_target.h"
#include "world/particles_ambient_color.h"
#include "world/paver.h"
#include "world/rotate.h"
#include "world/sine_hover.h"
#include "world/terrain_normalmap_generator.h"
#include "world/terrain_texturer.h"
#include "world/water/poly_water.h"
#include "world/water/splash_move.h"
#include "world/water/splash_spawn_props.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

using MapDetailsTest = PlacedWorldTest;

float Yaw(const Transform* t) { return Mathf::Atan2(t->forward().x, t->forward().z) * Mathf::Rad2Deg; }

TEST_F(MapDetailsTest, ThePaverLaysEveryRoadOfTheMapWithFadingVerges) {
  ASSERT_TRUE(Map("island"));
  GameObject* roads = Top("Roads");
  ASSERT_NE(roads, nullptr);
  auto* paver = roads->GetComponent<Paver>();
  ASSERT_NE(paver, nullptr);
  ASSERT_EQ(paver->roads.size(), 4u) << "the island's four roads";
  size_t segments = 0;
  for (const PaverRoad& r : paver->roads) segments += r.segments.size();
  std::shared_ptr<Mesh> mesh = roads->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  // Four columns across (verge, pavement, pavement, verge) at both ends of every segment.
  ASSERT_EQ(mesh->vertices().size(), segments * 8);
  EXPECT_EQ(mesh->triangles().size(), segments * 18);

  // The first road runs west to east, 5 m wide, from (-68, 0): its first segment's start column.
  const PaverRoad& west = paver->roads[0];
  EXPECT_FLOAT_EQ(west.width, 5.0f);
  const Vector3 start = west.segments[0].position;
  EXPECT_FLOAT_EQ(start.x, -68.0f);
  const float across[4] = {3.0f, 2.5f, -2.5f, -3.0f};  // the road's right is -z going east
  const float alpha[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  for (int k = 0; k < 4; ++k) {
    const Vector3 v = mesh->vertices()[static_cast<size_t>(2 * k)];
    EXPECT_NEAR(v.x, start.x, 1e-4f) << k;
    EXPECT_NEAR(v.z, start.z + across[k], 1e-4f) << k;
    EXPECT_NEAR(v.y, start.y, 1e-4f) << k;
    // The verge's red 0 became its alpha.
    EXPECT_FLOAT_EQ(mesh->colors()[static_cast<size_t>(2 * k)].a, alpha[k]) << k;
  }
  for (const Vector3& n : mesh->normals()) ASSERT_GT(n.y, 0.9f) << "the pavement faces up";
  // The pavement lies just over the ground, whatever its slope.
  for (const PaverRoad::Segment& s : west.segments) EXPECT_GT(s.position.y, -1.5f);
}

TEST_F(MapDetailsTest, TheGroundBakesItsNormalMapAndCarriesItsTexturingSettings) {
  ASSERT_TRUE(Map("island"));
  auto* generator = FindObjectOfType<TerrainNormalmapGenerator>();
  ASSERT_NE(generator, nullptr);
  Step(1);
  ASSERT_NE(generator->normalMap, nullptr);
  // The island's heightfield has 33 samples a side: a 32 x 32 map.
  EXPECT_EQ(generator->normalMap->width(), 32);
  EXPECT_EQ(generator->normalMap->height(), 32);
  auto* texturer = generator->GetComponent<TerrainTexturer>();
  ASSERT_NE(texturer, nullptr);
  EXPECT_TRUE(texturer->oceanFloor);
  EXPECT_EQ(texturer->detailAmount, 4);
}

TEST_F(MapDetailsTest, TheSeaAmbiencePlaysAfterASecondAtTheStoredSoundVolume) {
  struct Case {
    float stored;
    float volume;
  } cases[] = {{1.0f, 0.6f}, {0.5f, 0.3f}, {1.7f, 0.6f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Engine::Reset();
    ASSERT_TRUE(GameContent::Load().ok());
    PlayerPrefs::SetFloat("s_SfxVolume", c.stored);
    ASSERT_TRUE(Map("island"));
    GameObject* ambience = Top("Sea Ambience");
    ASSERT_NE(ambience, nullptr);
    auto* source = ambience->GetComponent<AudioSource>();
    Step(1);
    EXPECT_NEAR(source->volume, c.volume, 1e-5f);
    EXPECT_FALSE(source->isPlaying());
    Until(Time::time() + 1.05f);
    EXPECT_TRUE(source->isPlaying()) << "it plays a second in";
  }
}

TEST_F(MapDetailsTest, TheTownsBellRingsASecondInAndEveryHalfMinute) {
  ASSERT_TRUE(Map("urban"));
  GameObject* bell = Top("Church Bell");
  ASSERT_NE(bell, nullptr);
  auto* source = bell->GetComponent<AudioSource>();
  ASSERT_NE(source->clip, nullptr) << "its clip is the built-in bell";
  Until(0.9f);
  EXPECT_FALSE(source->isPlaying());
  Until(1.1f);
  EXPECT_TRUE(source->isPlaying());
  Until(30.9f, 0.1f);
  EXPECT_FALSE(source->isPlaying()) << "the stroke has died away";
  Until(31.15f);
  EXPECT_TRUE(source->isPlaying()) << "and rings again 30 s later";
}

TEST_F(MapDetailsTest, BaseDetailsTurnPointAndHover) {
  ASSERT_TRUE(Map("island"));
  // The radar's dish turns at 45 +- 5 degrees a second.
  GameObject* dish = At("Blue radar", "Dish");
  ASSERT_NE(dish, nullptr);
  auto* rotate = dish->GetComponent<Rotate>();
  EXPECT_GE(rotate->actualSpeed.y, 40.0f);
  EXPECT_LE(rotate->actualSpeed.y, 50.0f);
  // The balloon's lift balances its weight; it would have fallen 20 m in two seconds.
  GameObject* balloon = Top("Blue observation balloon");
  ASSERT_NE(balloon, nullptr);
  const float height = balloon->transform()->position().y;
  const float yaw0 = Yaw(dish->transform());
  Step(100);  // 2 s
  EXPECT_NEAR(balloon->transform()->position().y, height, 0.05f);
  EXPECT_NEAR(Mathf::Abs(Mathf::DeltaAngle(yaw0, Yaw(dish->transform()))), 2.0f * rotate->actualSpeed.y, 1.0f);

  // The windsock points with the level's wind as it wanders, and flutters through its shapes.
  GameObject* sock = At("Red windsock", "Sock");
  GameObject* wind = Top("Wind");
  ASSERT_NE(sock, nullptr);
  ASSERT_NE(wind, nullptr);
  EXPECT_GT(Quaternion::Dot(sock->transform()->rotation(), wind->transform()->rotation()), 0.9999f);
  // Two neighbouring shapes of the four share 100 between them; over half a second (one shape at
  // two a second) the weights move on.
  auto* cloth = sock->GetComponent<SkinnedMeshRenderer>();
  auto weights = [cloth] {
    std::vector<float> w;
    for (int i = 0; i < 4; ++i) w.push_back(cloth->GetBlendShapeWeight(i));
    return w;
  };
  const std::vector<float> w0 = weights();
  float sum = 0.0f;
  int nonZero = 0;
  for (int i = 0; i < 4; ++i) {
    sum += w0[static_cast<size_t>(i)];
    if (w0[static_cast<size_t>(i)] > 0.0f) {
      ++nonZero;
      const float next = w0[static_cast<size_t>((i + 1) % 4)], previous = w0[static_cast<size_t>((i + 3) % 4)];
      EXPECT_TRUE(next > 0.0f || previous > 0.0f || w0[static_cast<size_t>(i)] > 99.9f) << i;
    }
  }
  EXPECT_NEAR(sum, 100.0f, 1e-3f);
  EXPECT_LE(nonZero, 2);
  Step(25);
  EXPECT_NE(weights(), w0);

  // A buoy bobs 0.15 m on the sea while its beacon turns at 90 degrees a second.
  GameObject* buoy = At("Buoy 1", "Float");
  ASSERT_NE(buoy, nullptr);
  const float f = buoy->GetComponent<SineHover>()->frequency;
  // (The last frame ran a step before the clock's reading.)
  EXPECT_NEAR(buoy->transform()->localPosition().y, Mathf::Sin((Time::time() - 0.02f) * f) * 0.15f, 1e-3f);
  GameObject* beacon = At("Buoy 1", "Float/Beacon");
  const float b0 = Yaw(beacon->transform());
  Step(10);
  EXPECT_NEAR(Mathf::DeltaAngle(b0, Yaw(beacon->transform())), 90.0f * 0.2f, 0.5f);
}

TEST_F(MapDetailsTest, TheReservoirWavesAndItsFloatKeepsItsSizeOnTheWater) {
  ASSERT_TRUE(Map("island"));
  GameObject* waves = At("Reservoir", "Waves");
  GameObject* floater = At("Reservoir", "Water surface/Float");
  ASSERT_NE(waves, nullptr);
  ASSERT_NE(floater, nullptr);
  Step(5);
  // The float is 0.6 m across whatever the flat surface's scale, and held at its height.
  const Vector3 size = floater->transform()->lossyScale();
  EXPECT_NEAR(size.x, 0.6f, 1e-4f);
  EXPECT_NEAR(size.y, 0.6f, 1e-4f);
  EXPECT_NEAR(floater->transform()->position().y, floater->GetComponent<ForceHeight>()->height, 1e-4f);
  float depth = 0.0f;
  EXPECT_TRUE(WaterLevel::IsInWater(floater->transform()->position() - Vector3(0, 0.2f, 0), depth))
      << "it floats on the reservoir's water";

  // The waves' mesh is flat-shaded (three vertices a triangle) and moves within its height.
  auto* poly = waves->GetComponent<PolyWater>();
  std::shared_ptr<Mesh> mesh = waves->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_EQ(mesh, poly->_mesh);
  EXPECT_EQ(mesh->vertices().size(), mesh->triangles().size());
  const std::vector<Vector3> before = mesh->vertices();
  Step(7);
  bool moved = false;
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_LE(Mathf::Abs(mesh->vertices()[i].y), 0.05f + 1e-5f);
    moved |= Mathf::Abs(mesh->vertices()[i].y - before[i].y) > 1e-4f;
  }
  EXPECT_TRUE(moved);
  // Drawn after the solid objects, its texture drifting at (0.02, 0.01) a second.
  auto* renderer = waves->GetComponent<Renderer>();
  EXPECT_EQ(renderer->material()->renderQueue(), 3000);
  auto* scroll = waves->GetComponent<UvAutoScroll>();
  ASSERT_NE(scroll->material, nullptr);
  EXPECT_NEAR(scroll->material->mainTextureOffset().x, 0.02f * Time::time(), 0.02f * 0.021f);
  EXPECT_NEAR(scroll->material->mainTextureOffset().y, 0.01f * Time::time(), 0.01f * 0.021f);
}

TEST_F(MapDetailsTest, ReedsGrowOnlyOnLandAndSeaweedOnlyInTheWater) {
  for (const char* map : {"island", "urban", "coastal"}) {
    SCOPED_TRACE(map);
    Engine::Reset();
    ASSERT_TRUE(GameContent::Load().ok());
    ASSERT_TRUE(Map(map));
    Step(1);
    int kept[2] = {0, 0}, gone[2] = {0, 0};
    for (auto* d : FindObjectsOfType<DeactivateUnderwater>(true)) {
      const std::string name = d->gameObject()->name();
      const bool reed = name.rfind("Reeds", 0) == 0;
      if (!reed && name.rfind("Seaweed", 0) != 0) continue;
      // The test ran when the plant started: wet differs from invert, or it is gone.
      const bool wet = WaterLevel::IsInWater(d->transform()->position());
      const bool active = d->gameObject()->activeSelf();
      if (Mathf::Abs(d->transform()->position().y - WaterLevel::GetHeight()) > 0.2f)
        EXPECT_EQ(active, reed ? !wet : wet) << name;  // clear of the waves' reach
      (active ? kept : gone)[reed ? 0 : 1]++;
    }
    // The shore's scatter straddles the water line: some of each kind stay and some go.
    EXPECT_GT(kept[0], 0);
    EXPECT_GT(gone[0], 0);
    EXPECT_GT(kept[1], 0);
    EXPECT_GT(gone[1], 0);
  }
}

TEST_F(MapDetailsTest, TheSinkingBoatShedsDriftingDebrisThatIsGoneAfterItsLifetime) {
  ASSERT_TRUE(Map("urban"));
  GameObject* boat = Top("Sinking Boat");
  ASSERT_NE(boat, nullptr);
  auto* spawner = boat->GetComponent<SplashSpawnProps>();
  auto debris = [] {
    std::vector<GameObject*> out;
    for (auto* m : FindObjectsOfType<SplashMove>()) out.push_back(m->gameObject());
    return out;
  };
  auto* smoke = At("Sinking Boat", "Smoke")->GetComponent<ParticleSystem>();
  auto* shade = smoke->GetComponent<ParticlesAmbientColor>();
  Until(2.9f, 0.05f);
  // The smoke took the scene's light when it started.
  EXPECT_NE(smoke->randomSeed, 0u);
  const Color authored(0.35f, 0.33f, 0.3f, 0.7f);
  EXPECT_NEAR(smoke->startColor.r, shade->Shade(authored, 1.0f).r, 1e-5f);
  EXPECT_NEAR(smoke->startColor.g, shade->Shade(authored, 1.0f).g, 1e-5f);

  EXPECT_EQ(spawner->spawned, 0);
  EXPECT_TRUE(debris().empty());
  Until(3.1f, 0.05f);
  ASSERT_EQ(spawner->spawned, 1);
  ASSERT_EQ(debris().size(), 1u);
  GameObject* first = debris()[0];
  const Vector3 p0 = first->transform()->position();
  EXPECT_LE(Vector3::Distance(Extensions::ToGround(p0), Extensions::ToGround(boat->transform()->position())), 2.0f * 1.4143f + 0.2f);
  auto* spray = first->GetComponentInChildren<ParticleSystem>();
  EXPECT_TRUE(spray->isPlaying()) << "it throws up its spray";
  Until(5.1f, 0.05f);
  // It drifts north (+z, its local velocity in the scene's axes) at 0.6 m/s.
  const Vector3 moved = first->transform()->position() - p0;
  EXPECT_NEAR(moved.z, 0.6f * 2.0f, 0.08f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
  EXPECT_EQ(spawner->spawned, 3);
  // Twelve seconds after it came, it is gone; the boat stops at 20 s after 17 pieces.
  Until(15.2f, 0.05f);
  EXPECT_EQ(debris().size(), 12u) << "13 spawned from 3 to 15 s, the first gone at 15 s";
  Until(25.0f, 0.1f);
  EXPECT_EQ(spawner->spawned, 17);
}

}  // namespace
}  // namespace fp::test
