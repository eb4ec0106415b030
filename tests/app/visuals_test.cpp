// What the player sees of the island match, judged from offscreen frames by image statistics
// (shares of pixels, brightness and contrast), never by exact pixels: the weapon in first person,
// the walls of the map's buildings, the flash of a shot and the legibility of the HUD's scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "actors/actor.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "island_play_fixture.h"
#include "player/fps_actor_controller.h"
#include "support/engine_fixture.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

struct Frame {
  std::vector<Color32> px;
  int width = 0, height = 0;
  const Color32& at(int x, int y) const { return px[static_cast<size_t>(y * width + x)]; }
};

Frame Capture() {
  Frame f;
  f.px = ScreenCapture::ReadScreen(f.width, f.height);
  return f;
}

float Luma(const Color32& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Renders one more frame without advancing the match (no time passes, nothing moves).
Frame StillFrame() {
  Engine::RunFrames(1, 0.0f);
  return Capture();
}

class VisualsTest : public IslandPlayTest {
 protected:
  void SetUp() override {
    IslandPlayTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(640, 360)) {
      noGl = true;
      FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    }
  }
  void TearDown() override {
    if (!noGl) GraphicsDevice::Close();
    IslandPlayTest::TearDown();
  }
  bool noGl = false;
};

// The enabled renderers under an object, which the test switches off and back on.
std::vector<Renderer*> EnabledRenderersUnder(GameObject* root) {
  std::vector<Renderer*> out;
  for (Renderer* r : root->GetComponentsInChildren<Renderer>())
    if (r->enabled()) out.push_back(r);
  return out;
}

TEST_F(VisualsTest, TheFirstPersonRifleIsVisibleCoversAtMostFifteenPercentOfTheViewAndIsNotBlack) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Weapon* gun = player->actor->activeWeapon.get();
  ASSERT_NE(gun, nullptr);
  Frames(60);  // the weapon is drawn and settled
  const Frame with = StillFrame();
  std::vector<Renderer*> parts = EnabledRenderersUnder(gun->gameObject());
  ASSERT_FALSE(parts.empty());
  for (Renderer* r : parts) r->SetEnabled(false);
  const Frame without = StillFrame();
  for (Renderer* r : parts) r->SetEnabled(true);

  int covered = 0;
  float luma = 0.0f;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const Color32 &a = with.at(x, y), &b = without.at(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
      ++covered;
      luma += Luma(a);
    }
  const float share = static_cast<float>(covered) / static_cast<float>(with.width * with.height);
  std::printf("first-person weapon: %.1f%% of the view, mean brightness %.0f\n", share * 100.0f,
              covered ? luma / static_cast<float>(covered) : 0.0f);
  EXPECT_GT(share, 0.005f) << "the rifle shows in the view";
  EXPECT_LE(share, 0.15f) << "the rifle covers at most 15% of the view";
  ASSERT_GT(covered, 0);
  EXPECT_GT(luma / static_cast<float>(covered), 30.0f) << "the rifle is lit, not a black slab";
}

}  // namespace
}  // namespace fp
