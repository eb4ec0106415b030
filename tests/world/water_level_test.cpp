// The scene's water: the sea and its water volumes, the wave-shifted in-water test and the water
// raycast.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "support/engine_fixture.h"
#include "world/water_level.h"
#include "world/water_volume.h"

namespace fp {
namespace {

class WaterTest : public test::EngineTest {
 protected:
  WaterLevel* Sea(float y, bool calm = true) {
    GameObject* go = GameObject::Create("Sea");
    go->transform()->SetPosition({0, y, 0});
    WaterLevel* w = go->AddComponent<WaterLevel>();
    if (calm) w->waveAmplitude = 0.0f;
    return w;
  }
  // A volume box centred at `centre` of the given size, registered at once.
  WaterVolume* Pond(const Vector3& centre, const Vector3& size, bool registerNow = true) {
    GameObject* go = GameObject::Create("Pond");
    go->transform()->SetPosition(centre);
    go->transform()->SetLocalScale(size);
    WaterVolume* v = go->AddComponent<WaterVolume>();
    if (registerNow) WaterLevel::RegisterWaterVolume(v);
    return v;
  }
  static Ray Down(const Vector3& from) { return Ray(from, Vector3::down()); }
};

TEST_F(WaterTest, ThePointAtSeaHeightWithNoWaveOffsetIsInWaterAtDepthZero) {
  Sea(2.0f, false);
  // At time 0 the wave noise at the origin sits on a lattice point: no offset.
  ASSERT_FLOAT_EQ(WaterLevel::WaveOffset({0, 2, 0}), 0.0f);
  float depth = -7.0f;
  EXPECT_TRUE(WaterLevel::IsInWater({0, 2, 0}, depth));
  EXPECT_FLOAT_EQ(depth, 0.0f);
  EXPECT_FLOAT_EQ(WaterLevel::GetHeight(), 2.0f);
}

TEST_F(WaterTest, TheWaveMakesAPointJustAboveTheSeaWetOrDryByPlaceAndTime) {
  Sea(0.0f, false);
  int wet = 0, dry = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Step(1, 0.25f);
    for (int i = 0; i < 25; ++i) {
      const Vector3 p(i * 1.7f, 0.05f, i * 0.9f);
      const float offset = WaterLevel::WaveOffset(p);
      EXPECT_LE(std::fabs(offset), 0.15f + 1e-6f);
      float depth = 0.0f;
      const bool inWater = WaterLevel::IsInWater(p, depth);
      EXPECT_EQ(inWater, 0.05f + offset <= 0.0f);
      EXPECT_FLOAT_EQ(depth, -(0.05f + offset));
      (inWater ? wet : dry)++;
    }
  }
  EXPECT_GT(wet, 0);
  EXPECT_GT(dry, 0);
}

TEST_F(WaterTest, AVolumeAboveTheSeaHoldsPointsStrictlyInsideAndMeasuresDepthFromItsTop) {
  Sea(0.0f);
  Pond({10, 20, 0}, {4, 2, 4});  // top face at y = 21
  struct Case {
    Vector3 p;
    bool wet;
    float depth;
  } cases[] = {
      {{10, 20, 0}, true, 1.0f},    // the centre, 1 m under the top face
      {{11, 20.5f, 1}, true, 0.5f},
      {{12, 20, 0}, false, -20.0f},  // on the face x = 12: outside
      {{10, 21, 0}, false, -21.0f},  // on the top face
      {{10, 19, 0}, false, -19.0f},  // on the bottom face
      {{30, 20, 0}, false, -20.0f},
      {{30, -1, 0}, true, 1.0f},     // under the sea
  };
  for (const Case& c : cases) {
    float depth = 99.0f;
    EXPECT_EQ(WaterLevel::IsInWater(c.p, depth), c.wet) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_FLOAT_EQ(depth, c.depth) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
}

TEST_F(WaterTest, RegisteringAVolumeTwiceKeepsOneEntryAndTheSameAnswers) {
  WaterLevel* sea = Sea(0.0f);
  WaterVolume* pond = Pond({0, 10, 0}, {6, 2, 6});
  float before = 0.0f;
  ASSERT_TRUE(WaterLevel::IsInWater({0, 10.5f, 0}, before));
  WaterLevel::RegisterWaterVolume(pond);
  Step();  // the volume's own start registers it once more
  EXPECT_EQ(sea->waterVolumes.size(), 1u);
  EXPECT_EQ(sea->volumeWorldToLocal.size(), 1u);
  EXPECT_EQ(sea->volumeLocalToWorld.size(), 1u);
  EXPECT_EQ(sea->volumeSurfaces.size(), 1u);
  float after = 0.0f;
  EXPECT_TRUE(WaterLevel::IsInWater({0, 10.5f, 0}, after));
  EXPECT_FLOAT_EQ(after, before);
  RaycastHit hit;
  EXPECT_TRUE(WaterLevel::Raycast(Down({0, 30, 0}), hit));
  EXPECT_FLOAT_EQ(hit.distance, 19.0f);
}

TEST_F(WaterTest, AMovedVolumeAnswersContainmentAndDepthFromOneBox) {
  Sea(0.0f);
  WaterVolume* pond = Pond({0, 10, 0}, {4, 2, 4});
  pond->transform()->SetPosition({0, 14, 0});  // raised 4 m after registration
  // Until the volume sees its move, both answers come from the registered box...
  float depth = 0.0f;
  EXPECT_TRUE(WaterLevel::IsInWater({0, 10.5f, 0}, depth));
  EXPECT_FLOAT_EQ(depth, 0.5f);
  // ...and after its next frame both come from the new one.
  Step();
  EXPECT_FALSE(WaterLevel::IsInWater({0, 10.5f, 0}));
  EXPECT_TRUE(WaterLevel::IsInWater({0, 14.5f, 0}, depth));
  EXPECT_FLOAT_EQ(depth, 0.5f);
  RaycastHit hit;
  EXPECT_TRUE(WaterLevel::Raycast(Down({0, 30, 0}), hit));
  EXPECT_FLOAT_EQ(hit.point.y, 15.0f);
}

TEST_F(WaterTest, TheWaterRaycastFindsThePondAboveTheSeaAndTheSeaOverASunkenVolume) {
  Sea(0.0f);
  Pond({0, 10, 0}, {8, 2, 8});    // surface at 11, above the sea
  Pond({50, -5, 0}, {10, 2, 10});   // surface at -4, under the sea
  RaycastHit hit;
  ASSERT_TRUE(WaterLevel::Raycast(Down({2, 30, 2}), hit));
  EXPECT_FLOAT_EQ(hit.distance, 19.0f);
  EXPECT_TRUE(hit.point == Vector3(2, 11, 2));
  EXPECT_TRUE(hit.normal == Vector3::up());
  EXPECT_EQ(hit.collider, nullptr);

  ASSERT_TRUE(WaterLevel::Raycast(Down({50, 30, 0}), hit));
  EXPECT_FLOAT_EQ(hit.point.y, 0.0f);
  EXPECT_FLOAT_EQ(hit.distance, 30.0f);

  // Beside the pond (on its side face) only the sea counts.
  ASSERT_TRUE(WaterLevel::Raycast(Down({4, 30, 0}), hit));
  EXPECT_FLOAT_EQ(hit.point.y, 0.0f);

  // A slanted ray meets the pond first.
  ASSERT_TRUE(WaterLevel::Raycast(Ray({-10, 21, 0}, Vector3(1, -1, 0)), hit));
  EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 11.0f, 1e-4f);
}

TEST_F(WaterTest, RaysFromUnderTheSeaUpwardsOrLevelMeetNothingAndTheLimitIncludesItsEnd) {
  Sea(5.0f);
  Pond({0, 3, 0}, {10, 2, 10});
  RaycastHit hit;
  hit.distance = 42.0f;
  EXPECT_FALSE(WaterLevel::Raycast(Down({0, 4.99f, 0}), hit));  // 1 cm under the sea
  EXPECT_FLOAT_EQ(hit.distance, 0.0f);                        // cleared
  EXPECT_FALSE(WaterLevel::Raycast(Ray({0, 10, 0}, Vector3::up()), hit));
  EXPECT_FALSE(WaterLevel::Raycast(Ray({0, 10, 0}, Vector3::right()), hit));

  ASSERT_TRUE(WaterLevel::Raycast(Down({0, 8, 0}), hit));
  EXPECT_FLOAT_EQ(hit.distance, 3.0f);
  EXPECT_TRUE(WaterLevel::Raycast(Down({0, 8, 0}), hit, 3.0f));  // equality passes
  EXPECT_FALSE(WaterLevel::Raycast(Down({0, 8, 0}), hit, 2.99f));
  EXPECT_FLOAT_EQ(hit.distance, 3.0f);  // filled either way
}

TEST_F(WaterTest, WithoutAWaterObjectNothingIsWater) {
  GameObject* go = GameObject::Create("Pond");
  go->transform()->SetLocalScale({10, 10, 10});
  WaterVolume* v = go->AddComponent<WaterVolume>();
  WaterLevel::RegisterWaterVolume(v);
  WaterLevel::ForceFindWaterVolumesForPathfinding();
  Step();
  float depth = 3.0f;
  EXPECT_FALSE(WaterLevel::IsInWater({0, 0, 0}, depth));
  EXPECT_FALSE(WaterLevel::IsInWater({0, -1000, 0}));
  EXPECT_FLOAT_EQ(depth, 3.0f);
  RaycastHit hit;
  EXPECT_FALSE(WaterLevel::Raycast(Down({0, 100, 0}), hit));
  EXPECT_FALSE(WaterLevel::Raycast(Down({0, 100, 0}), hit, 1000.0f));
  EXPECT_FLOAT_EQ(WaterLevel::GetHeight(), WaterLevel::NO_SEA_HEIGHT);
  EXPECT_FLOAT_EQ(WaterLevel::WaveOffset({3, 0, 3}), 0.0f);
}

TEST_F(WaterTest, TheNavigationScanFindsTheWaterObjectAndEveryVolumeBeforeTheyStart) {
  WaterLevel* sea = Sea(0.0f);
  Pond({0, 10, 0}, {4, 2, 4}, false);
  Pond({20, 10, 0}, {4, 2, 4}, false);
  EXPECT_FALSE(WaterLevel::IsInWater({20, 10, 0}));
  WaterLevel::instance.reset();
  WaterLevel::ForceFindWaterVolumesForPathfinding();
  EXPECT_EQ(WaterLevel::instance.get(), sea);
  EXPECT_EQ(sea->waterVolumes.size(), 2u);
  EXPECT_TRUE(WaterLevel::IsInWater({20, 10, 0}));
  // Writing the height moves the sea for the in-water test, not the raycast's plane.
  sea->height = 3.0f;
  EXPECT_TRUE(WaterLevel::IsInWater({40, 2.5f, 0}));
  RaycastHit hit;
  ASSERT_TRUE(WaterLevel::Raycast(Down({40, 10, 0}), hit));
  EXPECT_FLOAT_EQ(hit.point.y, 0.0f);
}

}  // namespace
}  // namespace fp
