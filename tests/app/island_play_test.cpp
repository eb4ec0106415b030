// The program's match on "island" with simulated keys and mouse: the scenes, the manager object,
// the key bindings and the player's soldier are the real ones, started as the program starts
// them. The window test renders offscreen.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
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
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"
#include "weapons/weapon.h"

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
  // One frame of a player keeping the view on a point: the mouse moves by part of the yaw and
  // pitch still missing (a pixel turns the view by about 0.4 degrees, so this is about 0.3 of the
  // error), so the view settles on the point and the weapon's climb is pulled back down.
  static void AimWithTheMouseAt(FpsActorController* player, const Vector3& point) {
    const Vector3 view = player->FacingDirection();
    const Vector3 wanted = (point - player->fpCamera->transform()->position()).normalized();
    const float yaw =
        Mathf::DeltaAngle(Mathf::Atan2(view.x, view.z) * Mathf::Rad2Deg, Mathf::Atan2(wanted.x, wanted.z) * Mathf::Rad2Deg);
    const float pitch = (Mathf::Asin(wanted.y) - Mathf::Asin(view.y)) * Mathf::Rad2Deg;
    InputSimulator::MoveMouse(Vector2(Mathf::Clamp(0.75f * yaw, -20.0f, 20.0f), Mathf::Clamp(0.75f * pitch, -20.0f, 20.0f)));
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

TEST_F(IslandPlayTest, HoldingFireAtABotTwentyMetresAheadKillsItAndTheMagazineCountDrops) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* me = player->actor.get();
  me->isInvulnerable = true;
  Weapon* gun = me->activeWeapon.get();
  ASSERT_NE(gun, nullptr) << "the player spawns holding the first weapon of the stored loadout";
  EXPECT_EQ(gun->weaponEntry, WeaponManager::allWeapons.front()) << "nothing stored: the catalogue's first primary";
  // One enemy bot is the target; every other bot leaves the match so only the player can kill it.
  Actor* target = nullptr;
  for (Actor* a : ActorManager::AliveActors()) {
    if (a == me) continue;
    if (!target && a->team != me->team) target = a;
    else a->KillSilently();
  }
  ASSERT_NE(target, nullptr);
  // A direction whose ground 20 m out is level with the player's; the bot stands there.
  Transform* body = me->transform();
  const Vector3 feet = body->position();
  Vector3 ahead;
  bool level = false;
  for (int step = 0; step < 24 && !level; ++step) {
    const float yaw = 15.0f * static_cast<float>(step);
    ahead = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
    level = Mathf::Abs(GroundBelow(feet + ahead * 20.0f) - feet.y) < 0.25f;
    if (level) player->SetPositionAndRotation(feet, Quaternion::Euler(0, yaw, 0));
  }
  ASSERT_TRUE(level) << "no level ground 20 m around the player";
  const Vector3 there = feet + ahead * 20.0f;
  target->SetPositionAndRotation(Vector3(there.x, GroundBelow(there), there.z), Quaternion::LookRotation(-ahead));
  // The bot stays there: its squad's order would take it away.
  if (auto* bot = dynamic_cast<AiActorController*>(target->controller.get())) {
    bot->OverrideDefaultMovement();
    bot->CancelPath(true);
  }
  Actor* killer = nullptr;
  VornscriptManager::events().onActorDied.AddListener([&](Actor* who, Actor* by, bool) {
    if (who == target) killer = by;
  });
  Frames(1);
  const int loaded = gun->ammo;
  EXPECT_EQ(loaded, gun->configuration.ammo);

  // Fire held (through reloads) while the mouse keeps the view on the bot.
  InputSimulator::PressMouseButton(0);
  int lowest = loaded;
  for (int i = 0; i < 600 && !target->dead; ++i) {
    AimWithTheMouseAt(player, target->CenterPosition());
    Frames(1);
    if (!gun->reloading) lowest = std::min(lowest, gun->ammo);
  }
  InputSimulator::ReleaseMouseButton(0);
  EXPECT_TRUE(target->dead) << "10 s of automatic fire at a bot 20 m ahead";
  EXPECT_EQ(killer, me);
  EXPECT_LT(lowest, loaded) << "each shot takes a round from the magazine";
  EXPECT_FALSE(me->dead);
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

  player->actor->isInvulnerable = true;
  Weapon* gun = player->actor->activeWeapon.get();
  ASSERT_NE(gun, nullptr);
  const int loaded = gun->ammo;
  InputSimulator::PressMouseButton(0);
  Frames(2);
  EXPECT_TRUE(player->Fire());
  Frames(58);
  EXPECT_LT(gun->ammo, loaded) << "a second of fire held shoots";
  InputSimulator::ReleaseMouseButton(0);
  Frames(2);
  EXPECT_FALSE(player->Fire());
  const int after = gun->ammo;
  Frames(30);
  EXPECT_EQ(gun->ammo, after) << "released, the weapon stops";
  GraphicsDevice::Close();
}

}  // namespace
}  // namespace fp
