// The program's match on "island" with simulated keys and mouse: the scenes, the manager object,
// the key bindings and the player's soldier are the real ones, started as the program starts
// them. The window test renders offscreen.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_manager.h"
#include "core/game_content.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/serial/template_loader.h"
#include "player/first_person_controller.h"
#include "player/fps_actor_controller.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class IslandPlayTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    app::StartMatchOnFirstMenu("island", false, true);
  }
  void TearDown() override {
    InputSimulator::Clear();
    EngineTest::TearDown();
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  // Runs the program from its first scene until the player's soldier stands on the island.
  FpsActorController* PlayerOnIsland() {
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600; ++i) {
      Frames(1);
      FpsActorController* p = FpsActorController::instance.get();
      if (p && p->actor && !p->actor->dead && p->OnGround() && SceneManager::GetActiveScene()->name() == "island") {
        Frames(30);  // settle
        return p;
      }
    }
    return nullptr;
  }
  static float GroundBelow(const Vector3& p) {
    RaycastHit hit;
    return Physics::Raycast(p + Vector3(0, 50, 0), Vector3::down(), hit, 100.0f, 1) ? hit.point.y : -1000.0f;
  }
};

TEST_F(IslandPlayTest, HoldingForwardWalksOnTheTerrainAndJumpLeavesTheGroundAndLands) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr) << "the player's soldier never stood on the island";
  // The match's bots are armed and shoot: the walk is measured out of their reach of harm.
  player->actor->isInvulnerable = true;
  Transform* body = player->actor->transform();
  const Vector3 start = body->position();
  const Vector3 forward = player->FacingDirection();

  InputSimulator::PressKey(KeyCode::W);
  Frames(120);
  InputSimulator::ReleaseKey(KeyCode::W);
  Frames(1);
  const Vector3 walked = body->position() - start;
  EXPECT_GT(Vector3::Dot(Vector3(walked.x, 0, walked.z), Vector3(forward.x, 0, forward.z).normalized()), 5.0f)
      << "2 s at 3.7 m/s along the view";
  EXPECT_NEAR(body->position().y, GroundBelow(body->position()), 0.15f) << "still on the terrain";
  EXPECT_TRUE(player->OnGround());

  const float groundY = body->position().y;
  InputSimulator::PressKey(KeyCode::Space);
  Frames(2);
  InputSimulator::ReleaseKey(KeyCode::Space);
  float highest = groundY;
  bool left = false, landed = false;
  for (int i = 0; i < 180 && !landed; ++i) {
    Frames(1);
    highest = Mathf::Max(highest, body->position().y);
    if (!player->OnGround()) left = true;
    else if (left) landed = true;
  }
  EXPECT_FALSE(player->actor->dead);
  EXPECT_FALSE(player->actor->fallenOver);
  EXPECT_TRUE(left);
  EXPECT_TRUE(landed);
  EXPECT_GT(highest - groundY, 0.3f);
}

TEST_F(IslandPlayTest, TheWindowShowsTheFirstPersonViewThatTheMouseTurnsAndTheFireButtonFires) {
  if (!GraphicsDevice::OpenOffscreen(640, 360)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Camera* view = player->fpCamera.get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isActiveAndEnabled());
  EXPECT_EQ(GameManager::GetMainCamera(), view);
  const int rendersBefore = view->renderCount();
  const Vector3 lookBefore = view->transform()->forward();

  for (int i = 0; i < 20; ++i) {
    InputSimulator::MoveMouse(Vector2(20, 5));
    Frames(1);
  }
  EXPECT_GT(view->renderCount(), rendersBefore) << "the first-person camera draws the frames";
  EXPECT_LT(Vector3::Dot(lookBefore, view->transform()->forward()), 0.98f) << "the mouse turned the view";

  InputSimulator::PressMouseButton(0);
  Frames(2);
  EXPECT_TRUE(player->Fire());
  InputSimulator::ReleaseMouseButton(0);
  Frames(2);
  EXPECT_FALSE(player->Fire());
  GraphicsDevice::Close();
}

}  // namespace
}  // namespace fp
