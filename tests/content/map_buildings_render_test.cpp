// The built-in maps' houses are generated walls with doors and windows: drawn offscreen, a house
// seen from before its sunlit wall shows the lit wall with dark openings, and without the
// generated walls only the dark inside is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/scene/find_objects.h"
#include "support/engine_fixture.h"
#include "world/building.h"

namespace fp {
namespace {

class MapBuildingsRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(W, H)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  }
  // gtest runs this even when SetUp skipped or failed, so the device is closed here whether or not
  // it was opened.
  void TearDown() override {
    GraphicsDevice::Close();
    Application::SetDataPath(builtIn_);
    test::EngineTest::TearDown();
  }
  struct Shares {
    float lit = 0, dark = 0;  // of the middle third of the picture
  };
  // Counts bright and dark pixels by weighted luminance, then turns the counts into shares. At 480
  // by 270 the middle third is x 160 to 319 and y 90 to 179, or 14400 pixels. Values from 0.15 to
  // 0.45 count as neither, so the two shares need not add up to 1.
  static Shares Measure() {
    int w = 0, h = 0;
    const std::vector<Color32> px = ScreenCapture::ReadScreen(w, h);
    Shares s;
    int n = 0;
    for (int y = h / 3; y < 2 * h / 3; ++y)
      for (int x = w / 3; x < 2 * w / 3; ++x) {
        const Color32 c = px[static_cast<size_t>(y) * w + x];
        const float lum = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f;
        ++n;
        if (lum > 0.45f) ++s.lit;
        if (lum < 0.15f) ++s.dark;
      }
    s.lit /= n, s.dark /= n;
    return s;
  }
  static constexpr int W = 480, H = 270;
  const std::string builtIn_ = Application::dataPath();
};

TEST_F(MapBuildingsRenderTest, AnIslandHouseShowsGeneratedWallsWithDarkOpenings) {
  ASSERT_TRUE(GameContent::BuildScene("maps", "island"));
  Engine::RunFrames(2, 0.02f);  // the houses build their walls when they start
  std::vector<ProceduralCity::Building*> houses = FindObjectsOfType<ProceduralCity::Building>();
  ASSERT_GE(houses.size(), 5u);
  ProceduralCity::Building* walls = houses.front();
  ASSERT_TRUE(walls->lastMesh);
  MeshFilter* filter = walls->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter && filter->sharedMesh());
  EXPECT_GT(filter->sharedMesh()->vertices().size(), 24u) << "the openings cut the walls";

  // A camera 9 m before the wall that faces the sun most, looking at the house.
  Transform* house = walls->transform()->parent();
  ASSERT_NE(house, nullptr);
  Light* sun = nullptr;
  for (Light* l : FindObjectsOfType<Light>())
    if (l->type == LightType::Directional) sun = l;
  ASSERT_NE(sun, nullptr);
  // A directional light shines along its forward axis, so the reverse points towards the sun.
  const Vector3 toSun = -sun->transform()->forward();
  // Relies on the order of the outline's corners: the first edge runs along x, the second along
  // the outline's y, which is the house's z.
  const float width = walls->vertices[1].x - walls->vertices[0].x, depth = walls->vertices[2].y - walls->vertices[1].y;
  Vector3 best;
  // Lower than any dot product of two unit vectors, so the first side is always accepted and best
  // is never left unset.
  float bestLight = -2.0f;
  for (const Vector3& side : {Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(1, 0, 0)}) {
    const float lit = Vector3::Dot(house->TransformDirection(side), toSun);
    if (lit > bestLight) bestLight = lit, best = side;
  }
  // Half the house's extent along the chosen side plus 9: a house 10 wide seen from its x side
  // gives 5 + 9 = 14 from the centre.
  const float away = (best.x != 0 ? width : depth) / 2 + 9.0f;
  const Vector3 centre = house->position();
  const Vector3 eye = house->TransformPoint(best * away);
  GameObject* go = GameObject::Create("House Camera");
  go->transform()->SetPosition(eye);
  go->transform()->LookAt(centre);
  Camera* camera = go->AddComponent<Camera>();
  // A high depth is meant to put this camera's picture over that of any camera in the map.
  camera->depth = 50;
  camera->fieldOfView = 60;
  Engine::RunFrames(2, 0.02f);
  const Shares with = Measure();
  ScreenCapture::WriteScreenshot(dataDir() + "/house.png");
  if (const char* keep = std::getenv("FP_KEEP_SHOTS")) ScreenCapture::WriteScreenshot(std::string(keep) + "/house.png");

  // Only the renderer is switched off; house, camera and light stay as they were, so the change
  // between the two measurements comes from the walls.
  walls->GetComponent<MeshRenderer>()->SetEnabled(false);
  Engine::RunFrames(2, 0.02f);
  const Shares without = Measure();
  if (const char* keep = std::getenv("FP_KEEP_SHOTS")) ScreenCapture::WriteScreenshot(std::string(keep) + "/house_bare.png");

  EXPECT_GT(with.lit, 0.25f) << "the lit walls fill much of the view";
  EXPECT_GT(with.dark, 0.01f) << "the windows open onto the dark inside";
  // Relative to the first picture: if half the view was lit with walls, less than 0.3 may be lit
  // without them.
  EXPECT_LT(without.lit, with.lit - 0.2f) << "without the walls the dark inside shows instead";
  EXPECT_GT(without.dark, with.dark);
}

}  // namespace
}  // namespace fp
