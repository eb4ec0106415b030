// Both sides' soldiers drawn by the OpenGL device in an offscreen window: their pixels come out
// in the team colours (blue for team 0, red for team 1) and go when the soldiers are hidden.
// Skips with the reason where no GL context can be made.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/render.h"
#include "actors/soldier_lines.h"
#include "support/soldier_fixture.h"

namespace fp::test {
namespace {

constexpr int W = 640, H = 360;

class SoldierRender : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(W, H)) GTEST_SKIP() << "no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError();
    ASSERT_TRUE(GameContent::BuildScene("maps", "island"));
    RenderSettings::fog = false;
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition(Vector3(0, 6.5f, -22));
    camGo->transform()->SetRotation(Quaternion::Euler(8, 0, 0));
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.6f, 0.6f, 0.6f, 1.0f);
  }
  void TearDown() override {
    GraphicsDevice::Close();
    SoldierTest::TearDown();
  }
  // Pixels whose colour is clearly the blue team's, and clearly the red team's.
  std::pair<int, int> TeamPixels() {
    int w = 0, h = 0;
    std::vector<Color32> px = ScreenCapture::ReadScreen(w, h);
    int blue = 0, red = 0;
    for (const Color32& c : px) {
      if (c.b > 110 && c.b > c.r + 60 && c.b > c.g + 40) ++blue;
      if (c.r > 110 && c.r > c.g + 60 && c.r > c.b + 60) ++red;
    }
    return {blue, red};
  }
};

TEST_F(SoldierRender, BothTeamsShowInTheirColoursOnTheTerrain) {
  std::vector<Actor*> soldiers = SpawnSoldierLines(
      {TemplateLibrary::Find("Soldier Eagle"), TemplateLibrary::Find("Soldier Vorn")}, 4, 6.0f);
  ASSERT_EQ(soldiers.size(), 8u);
  Step(3);
  auto [blue, red] = TeamPixels();
  EXPECT_GT(blue, 300);
  EXPECT_GT(red, 150);  // the red line stands further away
  for (Actor* a : soldiers) a->Hide();
  Step(1);
  auto [blueHidden, redHidden] = TeamPixels();
  EXPECT_LT(blueHidden, 10);
  EXPECT_LT(redHidden, 10);
}

}  // namespace
}  // namespace fp::test
