// What a shot leaves in view on the island, judged from offscreen frames by image statistics (how
// many pixels turn a colour near a place), never by exact pixels: the puff of dust where a bullet
// strikes the ground, and the tracer line from the muzzle along the shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "actors/actor.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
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

class ShotEffectsTest : public IslandPlayTest {
 protected:
  void SetUp() override {
    IslandPlayTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(640, 360)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    GraphicsDevice::Close();
  }
  void TearDown() override {
    if (open_) GraphicsDevice::Close();
    IslandPlayTest::TearDown();
  }
  // The player's soldier on the island, unhurt by anything, the screen (640 x 360) open.
  FpsActorController* PlayerInView() {
    FpsActorController* player = PlayerOnIsland();
    if (!player) return nullptr;
    player->actor->isInvulnerable = true;
    EXPECT_TRUE(GraphicsDevice::OpenOffscreen(640, 360)) << GraphicsDevice::lastError();
    open_ = true;
    Canvas::SetScreenSize(Vector2(640, 360));
    Frames(2);
    return player;
  }
  // Turns the view onto a point with the mouse, as a player does, over a second.
  void AimAt(FpsActorController* player, const Vector3& point) {
    for (int i = 0; i < 60; ++i) {
      AimWithTheMouseAt(player, point);
      Frames(1);
    }
    InputSimulator::MoveMouse(Vector2(0, 0));
    Frames(20);  // the view settles
  }
  bool open_ = false;
};

// A bullet that strikes the open ground raises dust there: in the frames after the shot, pixels
// around the place it struck turn from the grass's green to the dust's grey-brown.
TEST_F(ShotEffectsTest, AShotIntoTheGroundRaisesDustWhereItStrikes) {
  FpsActorController* player = PlayerInView();
  ASSERT_NE(player, nullptr);
  Camera* eye = player->fpCamera.get();
  ASSERT_NE(eye, nullptr);
  // The other soldiers leave but one enemy (far off), so that nothing walks through the view.
  LoneEnemyOf(player->actor.get());
  Frames(2);
  // A place on the open ground 6 m away that the view reaches with nothing in between: the first
  // of eight directions round the player.
  const Vector3 eyeAt = eye->transform()->position();
  Vector3 target;
  bool clear = false;
  for (int turn = 0; turn < 8 && !clear; ++turn) {
    const float yaw = turn * 45.0f * 3.14159265f / 180.0f;
    const Vector3 flat(std::sin(yaw), 0.0f, std::cos(yaw));
    RaycastHit down;
    if (!Physics::Raycast(eyeAt + flat * 6.0f + Vector3(0, 2, 0), Vector3(0, -1, 0), down, 10.0f)) continue;
    const Vector3 way = (down.point - eyeAt).normalized();
    RaycastHit first;
    // From a little way out, past the player's own hit zones.
    if (!Physics::Raycast(eyeAt + way * 0.8f, way, first, 20.0f)) continue;
    clear = Vector3::Distance(first.point, down.point) < 0.2f;
    target = down.point;
  }
  ASSERT_TRUE(clear) << "some direction has open ground in view";
  AimAt(player, target);
  // Where the view's line meets the ground now.
  const Vector3 way = player->FacingDirection();
  RaycastHit struck;
  ASSERT_TRUE(Physics::Raycast(eye->transform()->position() + way * 0.8f, way, struck, 30.0f));
  const Vector3 at = eye->WorldToScreenPoint(struck.point);
  ASSERT_GT(at.z, 0.0f);
  Frames(1);
  const Frame before = Capture();
  InputSimulator::PressMouseButton(0);
  Frames(1);
  InputSimulator::ReleaseMouseButton(0);
  const int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
  // The dust's grey-brown (a little more red than green, more green than blue), over whatever
  // ground: neither the white or green ground, nor skin, sand-coloured walls or the sky.
  auto dusty = [](const Color32& c) {
    return c.r >= c.g && c.g >= c.b && c.r - c.g < 22 && c.r - c.b > 12 && c.r - c.b < 60 && c.r > 70;
  };
  int most = 0;
  for (int frame = 0; frame < 45; ++frame) {
    Frames(1);
    const Frame after = Capture();
    int n = 0;
    for (int y = cy - 40; y < cy + 40; ++y)
      for (int x = cx - 40; x < cx + 40; ++x) {
        if (x < 0 || y < 0 || x >= after.width || y >= after.height) continue;
        if (!dusty(before.at(x, y)) && dusty(after.at(x, y))) ++n;
      }
    most = std::max(most, n);
  }
  std::printf("dust pixels around the impact: %d\n", most);
  EXPECT_GT(most, 40) << "the shot raises dust where it strikes the ground";
}

// The player's rifle draws a tracer with some shots: in a frame while the tracer shows, a yellow
// line runs from near the muzzle towards the middle of the view, over the sky behind it.
TEST_F(ShotEffectsTest, ATracerShowsAsAYellowLineFromTheMuzzleAlongTheShot) {
  FpsActorController* player = PlayerInView();
  ASSERT_NE(player, nullptr);
  Weapon* gun = player->actor->activeWeapon.get();
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(gun->drawsTracers);
  ASSERT_FALSE(gun->configuration.muzzles.empty());
  Camera* eye = player->fpCamera.get();
  // The view raised to the sky 20 degrees above the horizon.
  Vector3 up = player->FacingDirection();
  up.y = 0.0f;
  up = up.normalized() + Vector3(0, std::tan(20.0f * 3.14159265f / 180.0f), 0);
  AimAt(player, eye->transform()->position() + up * 50.0f);
  Frames(1);
  const Frame before = Capture();
  const Vector3 muzzle = eye->WorldToScreenPoint(gun->configuration.muzzles[0]->position());
  Random::InitState(5);
  InputSimulator::PressMouseButton(0);
  int tracerFrames = 0, most = 0;
  auto yellow = [](const Color32& c) { return c.r > 170 && c.g > 150 && c.b < 120; };
  for (int frame = 0; frame < 90 && tracerFrames < 3; ++frame) {
    Frames(1);
    if (!gun->tracerLine || !gun->tracerLine->enabled()) continue;
    ++tracerFrames;
    const Frame after = Capture();
    int n = 0;
    for (int y = 0; y < after.height; ++y)
      for (int x = 0; x < after.width; ++x) {
        // Not where the muzzle flash shows.
        if (std::hypot(x - muzzle.x, y - muzzle.y) < 70.0f) continue;
        if (yellow(after.at(x, y)) && !yellow(before.at(x, y))) ++n;
      }
    most = std::max(most, n);
  }
  InputSimulator::ReleaseMouseButton(0);
  ASSERT_GT(tracerFrames, 0) << "some shot of a held trigger draws a tracer";
  std::printf("tracer pixels away from the muzzle: %d\n", most);
  EXPECT_GT(most, 30) << "the tracer shows as a line in the view";
}

}  // namespace
}  // namespace fp
