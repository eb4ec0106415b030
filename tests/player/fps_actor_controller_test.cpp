// The player's controller on the player's soldier template, on flat ground, with the key bindings'
// defaults and simulated keys: its answers, the sprint and kick blocks, the hold-or-toggle
// adapters, stance changes under a ceiling, slow motion, the sensitivity factor, the auto-shot
// ray and the balance lost while falling.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/runtime/time.h"
#include "player/first_person_controller.h"
#include "player/fps_actor_controller.h"
#include "player/input_cancas_root.h"
#include "player/keel_input.h"
#include "player/player_fp_parent.h"
#include "player/observer_camera.h"
#include "player/input_run.h"
#include "support/physics_helpers.h"
#include "support/soldier_fixture.h"
#include "player_fixture.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

// The first checks run before any key is held, so they fix the answers of an idle player on the
// ground. The table then holds one key at a time and checks that only the answers tied to that key
// change.
TEST_F(PlayerControllerTest, AnswersFollowTheBindingsAndTheBody) {
  EXPECT_TRUE(player->OnGround());
  EXPECT_FALSE(player->IsAirborne());
  EXPECT_FALSE(player->UseMuzzleDirection());
  EXPECT_FALSE(player->ProjectToGround());
  EXPECT_TRUE(player->IsOnPlayerSquad());
  EXPECT_TRUE(player->HasPath());
  EXPECT_TRUE(player->IsAlert());
  EXPECT_EQ(player->GetTarget(), nullptr);
  EXPECT_EQ(player->WeaponParent(), player->weaponParent.get());
  EXPECT_EQ(player->FacingDirection(), player->fpCamera->transform()->forward());

  struct Case {
    KeyCode key;
    float lean;
    bool jump, crouch, fireMode;
  };
  const Case cases[] = {
      {KeyCode::X, -1.0f, false, false, false},  // lean is minus the axis
      {KeyCode::Z, 1.0f, false, false, false},
      {KeyCode::Space, 0.0f, true, false, false},
      {KeyCode::C, 0.0f, false, true, false},
      {KeyCode::B, 0.0f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // The first frame sees the key go down and the second sees it still down, which tells a
    // lasting answer from one that fires once: B gives SwitchFireMode true, then false. The frame
    // after the release leaves nothing held for the next case.
    Hold(c.key);
    Frames(1);
    EXPECT_EQ(player->Lean(), c.lean);
    EXPECT_EQ(player->Jump(), c.jump);
    EXPECT_EQ(player->DeployParachute(), c.jump);
    EXPECT_EQ(player->Crouch(), c.crouch);
    EXPECT_EQ(player->SwitchFireMode(), c.fireMode) << "pressed this frame";
    Frames(1);
    EXPECT_FALSE(player->SwitchFireMode()) << "held is not pressed";
    Let(c.key);
    Frames(1);
  }
  InputSimulator::Scroll(Vector2(0, 1));
  Frames(1);
  EXPECT_EQ(player->RangeInput(), 5.0f);
}

// IsMoving looks at the match state on each call: setting gameOver turns the answer to false
// without a frame in between, although A is still held.
TEST_F(PlayerControllerTest, IsMovingCountsTheMovementKeysOnlyAndNothingOnceTheMatchIsOver) {
  EXPECT_FALSE(player->IsMoving());
  Hold(KeyCode::A);
  Frames(1);
  EXPECT_TRUE(player->IsMoving());
  GameManager::gameOver = true;
  EXPECT_FALSE(player->IsMoving());
  GameManager::gameOver = false;
  Let(KeyCode::A);
  // Half a second (30 frames at 60 a second) passes after the release before the answer has to be
  // false.
  Frames(30);
  EXPECT_FALSE(player->IsMoving());
  InputRun* run = GameObject::Create("Run")->AddComponent<InputRun>();
  run->isPressed = true;
  EXPECT_TRUE(player->HoldingSprint());
  EXPECT_FALSE(player->IsMoving()) << "touch controls do not count";
}

// The presence of an InputCancasRoot is what switches to touch controls here. Both cases hold W
// and the left mouse button for half a second and count as moving, but only the one without the
// canvas carries the body more than a metre and fires.
TEST_F(PlayerControllerTest, WithTouchControlsUpTheMovementKeysOnlyCountAsMovingWithoutThemTheyWalk) {
  Transform* body = actor->transform();
  struct Case {
    bool touch;
    bool walks;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.touch);
    GameObject* canvas = c.touch ? GameObject::Create("Touch") : nullptr;
    if (canvas) canvas->AddComponent<InputCancasRoot>();
    // Taken anew in each case, because the first walk leaves the body away from where it began.
    const Vector3 start = body->position();
    Hold(KeyCode::W);
    Hold(KeyCode::Mouse0);
    Frames(30);
    EXPECT_TRUE(player->IsMoving());
    EXPECT_EQ((body->position() - start).magnitude() > 1.0f, c.walks);
    // The Fire binding stands in for the touch fire button only without touch controls.
    EXPECT_EQ(player->Fire(), !c.touch);
    Let(KeyCode::W);
    Let(KeyCode::Mouse0);
    Frames(10);
    if (canvas) Object::DestroyImmediate(canvas);
  }
}

// At 60 frames a second, the check 2 frames after the release comes about 0.03 s into the block,
// and 12 more make 14 frames, about 0.23 s, just past the limit. Left Shift alone counts as
// sprinting here: no movement key is held.
TEST_F(PlayerControllerTest, SprintBlocksFireWhileRunningAndFor02SecondsAfter) {
  Hold(KeyCode::Mouse0);
  Frames(1);
  // Fire has to work before the sprint, or the false answers below would prove nothing.
  ASSERT_TRUE(player->Fire());
  Hold(KeyCode::LeftShift);
  Frames(2);
  EXPECT_TRUE(player->IsSprinting());
  EXPECT_FALSE(player->Fire());
  Let(KeyCode::LeftShift);
  Frames(2);
  EXPECT_FALSE(player->IsSprinting());
  EXPECT_FALSE(player->Fire()) << "within 0.2 s of the sprint";
  Frames(12);
  EXPECT_TRUE(player->Fire());
}

TEST_F(PlayerControllerTest, TheKickBlocksFireAimAndReloadFor07Seconds) {
  Hold(KeyCode::Mouse0);
  Hold(KeyCode::Mouse1);
  Hold(KeyCode::R);
  Frames(1);
  ASSERT_TRUE(player->Fire() && player->Aiming() && player->Reload());
  // Started on the action itself, without a kick key, so only the timer of the block is under
  // test.
  player->kickAction.Start();
  Frames(40);  // 0.67 s
  EXPECT_FALSE(player->Fire());
  EXPECT_FALSE(player->Aiming());
  EXPECT_FALSE(player->Reload());
  // 40 + 3 = 43 frames are 0.72 s, just past the block. The keys were never released, so the
  // answers return without a new press.
  Frames(3);
  EXPECT_TRUE(player->Fire() && player->Aiming() && player->Reload());
  // Takes effect at once: no frame runs before the check, and the three keys are still held.
  GameManager::gameOver = true;
  EXPECT_FALSE(player->Fire() || player->Aiming() || player->Reload()) << "the match is over";
}

// The test sets no option and so relies on the toggles being off by default.
TEST_F(PlayerControllerTest, WithTheToggleOptionsOffCrouchAndAimFollowTheKeyWhileProneToggles) {
  struct Case {
    KeyCode key;
    // A pointer to a member function, so one loop can put each case's own question to the same
    // player.
    bool (FpsActorController::*answer)();
    bool afterRelease;
  };
  const Case cases[] = {
      {KeyCode::C, &FpsActorController::Crouch, false},
      {KeyCode::Mouse1, &FpsActorController::Aiming, false},
      {KeyCode::LeftControl, &FpsActorController::Prone, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    Hold(c.key);
    Frames(2);
    EXPECT_TRUE((player->*c.answer)());
    Let(c.key);
    Frames(2);
    EXPECT_EQ((player->*c.answer)(), c.afterRelease);
  }
  // Prone is still on from the last case of the table, so this press is the one that turns it off.
  Hold(KeyCode::LeftControl);
  Frames(2);
  Let(KeyCode::LeftControl);
  Frames(2);
  EXPECT_FALSE(player->Prone()) << "a second press toggles prone off";
}

// A change is granted only if the new height fits under what is above: prone at 0.8 m and crouch
// at 1.1 m fit under 1.2 m, standing at 1.7 m does not.
TEST_F(PlayerControllerTest, StandingUpUnderALowCeilingIsRefusedLyingDownNever) {
  test::StaticBoxCollider(Vector3(0, 1.3f, 0), Vector3(4, 0.2f, 4), 0, "Ceiling");  // underside at 1.2 m
  ASSERT_TRUE(player->ChangeStance(ActorStance::Prone));
  // The test records each accepted stance on the actor itself, so the next request starts from the
  // right one.
  actor->stance = ActorStance::Prone;
  EXPECT_NEAR(player->characterController->height(), 0.8f, 1e-5f);
  // The prone view lies 0.43 m up, which does not follow from the 0.8 m collider (0.8 - 0.17 would
  // be 0.63). Standing does follow it: 1.7 - 0.17 = 1.53.
  EXPECT_NEAR(player->targetCameraHeight, 0.6f - 0.17f, 1e-5f);
  EXPECT_EQ(player->controller->m_MouseLook.rotationPadding, 50.0f);

  EXPECT_TRUE(player->ChangeStance(ActorStance::Crouch)) << "1.1 m fits under 1.2 m";
  actor->stance = ActorStance::Crouch;
  EXPECT_FALSE(player->ChangeStance(ActorStance::Stand));
  EXPECT_NEAR(player->characterController->height(), 1.1f, 1e-5f) << "a refused change keeps the stance";
  // Half of 1.1, which keeps the bottom of the collider at the feet.
  EXPECT_NEAR(player->characterController->center().y, 0.55f, 1e-5f);
  EXPECT_TRUE(player->ChangeStance(ActorStance::Prone));
  actor->stance = ActorStance::Prone;

  // The ceiling is still there, yet the forced change goes through to the full height.
  player->ForceChangeStance(ActorStance::Stand);
  EXPECT_NEAR(player->characterController->height(), 1.7f, 1e-5f);
  EXPECT_NEAR(player->targetCameraHeight, 1.53f, 1e-5f);
  EXPECT_EQ(player->controller->m_MouseLook.rotationPadding, 3.0f);
}

// Each press and release of Backspace flips the speed once. The fixed step shrinks with the time
// scale, so physics still runs 60 steps per real second in slow motion.
TEST_F(PlayerControllerTest, SlowMotionTogglesBetween02And1WithTheFixedStepFollowing) {
  Hold(KeyCode::Backspace);
  Frames(1);
  Let(KeyCode::Backspace);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.2f / 60.0f);
  Hold(KeyCode::Backspace);
  Frames(1);
  Let(KeyCode::Backspace);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

// With fine aim the factor is option x 4 x min(aimFov / 60, 1), times the aim multiplier while the
// weapon aims.
TEST_F(PlayerControllerTest, SensitivityIsFourTimesTheOptionScaledDownByAFineAimWeaponsFov) {
  Frames(1);
  EXPECT_FLOAT_EQ(player->controller->m_MouseLook.sensitivityMultiplier, 4.0f) << "no weapon: the option (1) x 4";
  Weapon* w = GiveWeapon();
  w->configuration.aimFov = 30.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(player->mouseSensitivity, 4.0f) << "a weapon without fine aim";
  w->configuration.alwaysUseFineAim = true;
  Frames(1);
  EXPECT_FLOAT_EQ(player->mouseSensitivity, 2.0f) << "30 / 60 x 4";
  w->configuration.aimSensitivityMultiplier = 0.5f;
  // The player aims: the soldier's aim makes its weapon aim.
  Hold(KeyCode::Mouse1);
  // Two frames rather than one, as the aim passes from the controller through the soldier to the
  // weapon before the sensitivity can follow.
  Frames(2);
  ASSERT_TRUE(w->aiming);
  EXPECT_FLOAT_EQ(player->mouseSensitivity, 1.0f) << "times the aim multiplier while it aims";
  // 90 / 60 = 1.5 before the clamp. The multiplier goes back to 1 so that only the clamp shows in
  // the result.
  w->configuration.aimFov = 90.0f;
  w->configuration.aimSensitivityMultiplier = 1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(player->mouseSensitivity, 4.0f) << "clamped to 1 x 4";
}

// A soldier on the ray decides the flag either way: a living one of the other team sets it, a team
// mate or a dead one clears it. A wall decides nothing and leaves the last value standing.
TEST_F(PlayerControllerTest, AutoShotIsSetOnlyByALivingEnemyOnTheRay) {
  GameObject::Create("Touch")->AddComponent<InputCancasRoot>()->IsAutoShot = true;
  GiveWeapon();
  Frames(1);
  const Vector3 eye = player->fpCamera->transform()->position();
  const Vector3 ahead = player->FacingDirection();
  struct Case {
    int team;
    bool alive;
    bool autoShot;
  };
  for (Case c : {Case{1, true, true}, Case{0, true, false}, Case{1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.team << c.alive);
    Actor* target = SpawnSoldier("Soldier Vorn", Vector3(eye.x, 0, eye.z) + ahead * 15.0f, 180.0f);
    target->SetTeam(c.team);
    if (!c.alive) target->health = 0.0f;
    // The body's hit zone at the height of the view.
    target->transform()->SetPosition(target->transform()->position() + Vector3(0, eye.y - 1.5f, 0));
    // Starts from the opposite of the expected value, so the check passes only if the controller
    // really wrote the flag.
    player->AutoShot = !c.autoShot;
    Frames(2);
    EXPECT_EQ(player->AutoShot, c.autoShot);
    Object::DestroyImmediate(target->gameObject());
    Frames(1);
  }
  test::StaticBoxCollider(Vector3(eye.x, eye.y, eye.z) + ahead * 5.0f, Vector3(3, 3, 0.5f), 0, "Wall");
  // Both starting values are needed, since one alone could not tell a flag left alone from one
  // that was written.
  for (bool before : {true, false}) {
    player->AutoShot = before;
    Frames(2);
    EXPECT_EQ(player->AutoShot, before) << "a wall leaves the flag as it was";
  }
}

TEST_F(PlayerControllerTest, AHardLandingKicksTheViewDownAndAJumpLiftsTheRig) {
  PlayerFpParent* rig = player->fpParent.get();
  ASSERT_NE(rig, nullptr);
  // The upper limit of k is reached from about 8.7 m/s (2 / 0.3 + 2 = 8.67), so the expected kick
  // does not hang on the exact landing speed.
  actor->SpawnAt(Vector3(0, 10, 0), Quaternion::identity());
  Frames(3);
  ASSERT_FALSE(player->OnGround());
  // Gives up after 300 frames (5 s), so a fall that never ends fails the assertion below instead
  // of hanging the test.
  for (int i = 0; i < 300 && !player->OnGround(); ++i) Frames(1);
  Frames(1);
  ASSERT_TRUE(player->OnGround());
  // k = clamp((fall speed - 2) x 0.3, 0, 2) = 2 after 10 m: a camera kick of (k, 0, 0) x 0.7.
  EXPECT_NEAR(rig->kickEuler.x, 1.4f, 1e-4f);
  EXPECT_NEAR(rig->kickEuler.y, 0.0f, 1e-5f);

  Frames(60);
  // After a second of settling, the spring's speed is zeroed so that a rest of the landing kick
  // cannot pass for the push of the jump.
  rig->positionSpring.velocity = Vector3::zero();
  player->controller->m_Jump = true;
  player->controller->jumpTimestamp = Time::time();
  Frames(1);
  // Position and velocity are added because, one frame after the push, much of it may still be in
  // the velocity.
  EXPECT_GT(rig->positionSpring.position.y + rig->positionSpring.velocity.y, 0.0f) << "the jump pushes the rig up";
}

// Counted from the spawn, the balance is read at 53 frames (0.88 s, within the grace), 73 frames
// (1.22 s) and 103 frames (1.72 s). The start at 200 m keeps the soldier in the air throughout.
TEST_F(PlayerControllerTest, FallingLoses200BalanceASecondAfterAOneSecondGrace) {
  actor->SpawnAt(Vector3(0, 200, 0), Quaternion::identity());
  Frames(3);
  ASSERT_FALSE(player->OnGround());
  const float start = actor->balance;
  Frames(50);  // within the grace
  EXPECT_FLOAT_EQ(actor->balance, start);
  Frames(20);
  const float later = actor->balance;
  EXPECT_LT(later, start);
  Frames(30);
  // Half a second at 200 a second, less the body's own recovery of 10 a second.
  EXPECT_NEAR(later - actor->balance, 95.0f, 4.0f);
}

// GetMainCamera works down a fixed order, and the test takes away one level at a time to see the
// next one answer.
TEST_F(PlayerControllerTest, TheMainCameraIsThePlayersThenTheSpectatorsThenTheScenesOrNone) {
  Camera* view = player->fpCamera.get();
  ASSERT_TRUE(view->isActiveAndEnabled()) << "the spawn turned the first-person view on";
  EXPECT_EQ(GameManager::GetMainCamera(), view);

  GameObject* spectatorObject = GameObject::Create("Spectator");
  Camera* spectator = spectatorObject->AddComponent<Camera>();
  spectatorObject->AddComponent<SpectatorCamera>();
  EXPECT_EQ(GameManager::GetMainCamera(), view) << "the player's view comes first";
  // Switching the view off is enough to hand over to the spectator; the player object still
  // exists.
  player->DisableCameras();
  EXPECT_EQ(GameManager::GetMainCamera(), spectator);

  Object::DestroyImmediate(spectatorObject);
  EXPECT_EQ(GameManager::GetMainCamera(), nullptr) << "no camera at all";
  GameObject* scenery = GameObject::Create("Main Camera");
  scenery->SetTag("MainCamera");
  Camera* main = scenery->AddComponent<Camera>();
  EXPECT_EQ(GameManager::GetMainCamera(), main);
  Object::DestroyImmediate(player->gameObject());
  EXPECT_EQ(GameManager::GetMainCamera(), main) << "with no player either";
}

}  // namespace
}  // namespace fp
