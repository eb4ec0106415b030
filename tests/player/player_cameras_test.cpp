// The player's special views: the victory camera's path and timings, photo mode, attract mode,
// the body's rendering modes, the scope blackout, and the small camera utilities.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "core/game_effects.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/imgui/debug_gui.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "frontend/effect_ui.h"
#include "modes/spawn_point.h"
#include "player/camera_sway.h"
#include "player/look_at_camera.h"
#include "player/mimic_camera.h"
#include "player/mouse_look.h"
#include "player/observer_camera.h"
#include "player/parent_to_main_camera.h"
#include "player/scenery_camera.h"
#include "player_fixture.h"
#include "services/run_forever.h"
#include "support/registry_fixture.h"
#include "weapons/night_vision.h"

namespace fp {
namespace {

// Checks the views by stepping simulated frames of a 60th of a second and comparing camera poses,
// volumes and flags with values worked out in the test. The fixture extends the player's
// controller fixture with a recorder that stamps fade requests with the game time, so a timed
// sequence can be checked after it has run. A test sets up its objects, triggers a view by a call
// or a simulated key, runs frames and reads the result. Following and reparenting happen during a
// frame, so such checks need at least one frame after the trigger.
struct Fade {
  float time;
  EffectUi::FadeType type;
  float duration;
  bool toColor;
};

// Keeps the fades it is asked for, with the game time of each.
class RecordingEffectUi : public EffectUi {
 public:
  std::vector<Fade> fades;

 protected:
  // Does nothing, so a request to clear the screen leaves the recorded list whole.
  void ClearFades() override {}
  // Stores the request without drawing it. The colour is dropped, so tests can tell a fade to a
  // colour from a fade out of one, but not which colour was asked for.
  void StartFade(FadeType type, float duration, const Color&, bool toColor) override {
    fades.push_back({Time::time(), type, duration, toColor});
  }
};

class PlayerCamerasTest : public PlayerControllerTest {
 protected:
  void SetUp() override {
    PlayerControllerTest::SetUp();
    // Added after the base set-up, so the list holds only fades asked for from here on.
    effects = GameObject::Create("Effects")->AddComponent<RecordingEffectUi>();
  }
  SpawnPoint* Base(const Vector3& at) {
    GameObject* go = GameObject::Create("Base");
    go->transform()->SetPosition(at);
    SpawnPoint* sp = go->AddComponent<SpawnPoint>();
    // The point is put in the manager's list by hand, because the victory centre is worked out
    // from the spawn points known there.
    ActorManager::instance->spawnPoints.emplace_back(sp);
    return sp;
  }
  static void Kill(Actor* a) {
    a->Damage(nullptr, 10000, 0, false, true, false, Vector3(), Vector3::forward(), Vector3(), false);
    // A failed ASSERT returns from Kill alone; the calling test still goes on to its next line.
    ASSERT_TRUE(a->dead);
  }
  // Runs frames until the game time reaches t.
  void RunTo(float t) {
    while (Time::time() < t) Frames(1);
  }
  RecordingEffectUi* effects = nullptr;
};

// ---- victory camera

TEST_F(PlayerCamerasTest, VictoryCameraPansTenSecondsGraphicsAtFiveFadeAtFourteenEndAtEighteenAndAHalf) {
  test::MakeRegistry();
  // The median is taken per axis: x of 80, 100, 120 gives 100 and z of 0, 10, -10 gives 0, so the
  // centre is (100, 0, 0), which is none of the three points.
  Base(Vector3(80, 0, 0));
  Base(Vector3(100, 0, 10));
  Base(Vector3(120, 0, -10));
  // A mixer with the end and zero snapshots on one exposed volume.
  auto mixer = AudioMixer::Create("Test");
  mixer->ExposeParameter("Volume", mixer->master(), AudioMixerParameterTarget::GroupVolume);
  // The two levels lie 70 dB apart, so the later check can tell how far the change from one mix to
  // the other has come.
  mixer->AddSnapshot("end")->SetValue("Volume", -10.0f);
  mixer->AddSnapshot("zero")->SetValue("Volume", -80.0f);
  AudioSystem::Get().RegisterMixer(mixer);
  GameEffects* fx = GameObject::Create("Game Effects")->AddComponent<GameEffects>();
  fx->sfxMixer = mixer;
  // The menu scene the game returns to records when it is entered.
  float endedAt = -1.0f;
  // Stays at -1 until the menu scene is entered, which is how the test tells that the game has not
  // ended yet. The lambda writes to a local of this test, so the scene must be entered before the
  // test returns.
  SceneManager::SetBuildList({{"start", [](Scene&) {}}, {"menu", [&](Scene&) { endedAt = Time::time(); }}});

  const float start = Time::time();
  // Both positions are read before the animation starts, because the expected path is built from
  // where the player stood at that moment.
  const Vector3 body = actor->Position(), centreOfActor = actor->CenterPosition();
  player->PlayVictoryCameraAnimation();
  EXPECT_FALSE(player->allowPlayerControlledTpCamera);
  EXPECT_FALSE(player->inputEnabled);
  EXPECT_FALSE(player->firstPerson);
  EXPECT_TRUE(MouseLook::paused);
  ASSERT_EQ(effects->fades.size(), 1u);
  EXPECT_EQ(effects->fades[0].type, EffectUi::FadeType::FullScreen);
  EXPECT_FLOAT_EQ(effects->fades[0].duration, 1.0f);
  // False means the fade runs from the colour to the clear view, the opposite of the closing fade
  // at 14 s.
  EXPECT_FALSE(effects->fades[0].toColor);

  // The centre is the spawn points' median; the origin 10 m back against the direction to it and
  // 5 m up; the pan ends 120 m out along the flattened direction.
  const Vector3 centre(100, 0, 0);
  const Vector3 dir = (centre - centreOfActor).normalized();
  // The direction without its height, so the far end of the pan stays at the height of the actor's
  // centre, while the origin above uses the full direction.
  const Vector3 flat = Vector3(dir.x, 0, dir.z).normalized();
  const Vector3 origin = centreOfActor - dir * 10.0f + Vector3(0, 5, 0);
  const Vector3 end = centreOfActor + flat * 120.0f;
  EXPECT_EQ(player->victoryCenter, centre);
  Camera* tp = player->tpCamera.get();
  ASSERT_NE(tp, nullptr);
  EXPECT_TRUE(tp->enabled());
  Frames(1);
  EXPECT_LT(Vector3::Distance(tp->transform()->position(), origin), 0.01f);
  // At first it looks from the origin at the point 5 m ahead of the player towards the centre.
  const Vector3 firstLook = (body + flat * 5.0f - origin).normalized();
  EXPECT_GT(Vector3::Dot(tp->transform()->forward(), firstLook), 0.999f);

  // Halfway through the pan: t = smoothstep(0.25).
  RunTo(start + 5.0f - 0.05f);
  // The clock stands just short of 5 s here, so the end mix must be fully reached and the change
  // to the zero mix not yet begun.
  float volume = 0.0f;
  ASSERT_TRUE(mixer->GetFloat("Volume", volume));
  EXPECT_NEAR(volume, -10.0f, 0.01f) << "the end mix, before the graphics";
  // The pose was set in the last frame's late update, one frame time ago.
  const float r = (Time::time() - STEP - start) / 10.0f;
  // Smoothstep applied to r squared: with s = r * r it is s * s * (3 - 2 * s). At r = 0.5, s is
  // 0.25 and t is 0.15625, so the camera has covered under a sixth of the way at half time.
  const float t = r * r * r * r * (3.0f - 2.0f * r * r);
  EXPECT_LT(Vector3::Distance(tp->transform()->position(), Vector3::Lerp(origin, end, t)), 0.01f);
  EXPECT_NEAR(tp->transform()->right().y, 0.0f, 1e-3f) << "the view turns without rolling";
  // From 5 s the sound goes to the zero mix over 9 s.
  RunTo(start + 9.5f);
  ASSERT_TRUE(mixer->GetFloat("Volume", volume));
  // At 9.5 s, 4.5 of the 9 seconds have passed, so half of the 70 dB is gone and the volume is
  // near -45. One frame moves it by about 0.13 dB, well inside the tolerance.
  EXPECT_NEAR(volume, -10.0f - 70.0f * 4.5f / 9.0f, 1.5f);
  // The pan is over at 10 s: at the far point, looking at the centre.
  RunTo(start + 10.1f);
  EXPECT_LT(Vector3::Distance(tp->transform()->position(), end), 0.01f);
  EXPECT_GT(Vector3::Dot(tp->transform()->forward(), (centre - end).normalized()), 0.999f);
  // At 14 s the screen fades to black over 3 s, and 4.5 s later the game ends.
  RunTo(start + 13.9f);
  // Still only the opening fade; checking just before and just after 14 s pins the second one
  // between them.
  EXPECT_EQ(effects->fades.size(), 1u);
  RunTo(start + 14.1f);
  ASSERT_EQ(effects->fades.size(), 2u);
  EXPECT_NEAR(effects->fades[1].time - start, 14.0f, 0.05f);
  EXPECT_FLOAT_EQ(effects->fades[1].duration, 3.0f);
  EXPECT_TRUE(effects->fades[1].toColor);
  RunTo(start + 18.4f);
  EXPECT_LT(endedAt, 0.0f);
  RunTo(start + 18.6f);
  // The end comes 14 + 4.5 = 18.5 s after the start. The tolerance of 0.05 s is three frames,
  // which leaves room for waits that end on a frame boundary.
  EXPECT_NEAR(endedAt - start, 18.5f, 0.05f);
}

TEST_F(PlayerCamerasTest, VictoryCameraCentreTakesTheActorsOnlyAboveTwentyActors) {
  test::MakeRegistry();
  Base(Vector3(100, 0, 0));
  std::vector<Actor*> bots;
  // The bots stand on the other side of the origin from the spawn point, so the sign of the
  // centre's x tells which group decided it.
  for (int i = 0; i < 20; ++i) bots.push_back(test::LightSoldier(0, Vector3(-50, 0, static_cast<float>(i))));
  player->PlayVictoryCameraAnimation();
  EXPECT_EQ(player->victoryCenter, Vector3(100, 0, 0)) << "20 actors: the spawn points alone";
  test::LightSoldier(0, Vector3(-50, 0, 20));
  player->PlayVictoryCameraAnimation();
  // Only x is compared, because the bots share x = -50 but are spread along z from 0 to 20.
  EXPECT_EQ(player->victoryCenter.x, -50.0f) << "21 actors outnumber the one spawn point";
}

// ---- rendering modes, spawn and death

TEST_F(PlayerCamerasTest, FirstPersonBodyCastsShadowsOnlyThirdPersonDrawsIt) {
  auto modes = [&] {
    std::vector<ShadowCastingMode> out;
    // The animated renderers of the ragdoll are read when there are some, otherwise the actor's
    // own body renderers, so the test works for either kind of soldier.
    const auto& body = actor->ragdoll && !actor->ragdoll->AnimatedRenderers().empty() ? actor->ragdoll->AnimatedRenderers()
                                                                                      : actor->bodyRenderers;
    for (const Ref<Renderer>& r : body)
      if (r) out.push_back(r->shadowCastingMode);
    return out;
  };
  player->FirstPersonCamera();
  // Without this an empty list would let the loops below pass without checking anything.
  ASSERT_FALSE(modes().empty());
  for (ShadowCastingMode m : modes()) EXPECT_EQ(m, ShadowCastingMode::ShadowsOnly);
  player->ThirdPersonCamera();
  for (ShadowCastingMode m : modes()) EXPECT_EQ(m, ShadowCastingMode::On);
}

// Compares a soldier in view with one out of view by disturbing a bone and seeing whether the next
// frame writes it back. The player's own body has to be posed even though it is drawn only as a
// shadow.
TEST_F(PlayerCamerasTest, OnlySoldiersTheCameraSeesArePosedTheFirstPersonBodyAmongThem) {
  player->FirstPersonCamera();
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(0, 0, -30));
  ASSERT_NE(bot, nullptr);
  // Whether a frame poses the soldier's hips: they are first put where the clip never has them.
  const auto posed = [&](Actor* a) {
    Transform* hips = a->animator->transform()->Find("Hips");
    const Vector3 moved = hips->localPosition() + Vector3(0, 0.25f, 0);
    // The animator must overwrite this shifted value if it poses the soldier. If the position is
    // still the same after the frame, the animator skipped it.
    hips->SetLocalPosition(moved);
    Frames(1);
    return hips->localPosition() != moved;
  };
  Frames(2);
  ASSERT_TRUE(RenderVisibility::anyViewer());
  // With AlwaysAnimate the soldiers would be posed in view or not, and the checks below would say
  // nothing about culling.
  for (Actor* a : {actor, bot}) ASSERT_NE(a->animator->cullingMode, AnimatorCullingMode::AlwaysAnimate);
  // The body about the camera is drawn for its shadow only, and its hit zones follow the bones.
  EXPECT_TRUE(posed(actor));
  EXPECT_TRUE(actor->animator->visibleForCulling());
  EXPECT_FALSE(posed(bot)) << "behind the camera";
  EXPECT_FALSE(bot->animator->visibleForCulling());
  bot->transform()->SetPosition(Vector3(0, 0, 30));
  // One frame lets the visibility catch up with the new place before the bone is disturbed.
  Frames(1);
  EXPECT_TRUE(posed(bot)) << "ahead of the camera";
  EXPECT_TRUE(bot->animator->visibleForCulling());
}

TEST_F(PlayerCamerasTest, DeathTurnsNightVisionOffSpawnFadesInAndAskingToRespawnAsksForAnAdvert) {
  GameObject* go = GameObject::Create("Goggles");
  auto* goggles = go->AddComponent<NightVision>();
  // The goggles sit in one of the actor's weapon slots, and the enabled flag is static, so it is
  // set here by hand and read again after the death.
  actor->weapons[4] = goggles;
  NightVision::isEnabled = true;
  Kill(actor);
  EXPECT_FALSE(NightVision::isEnabled);

  // 70 frames are about 1.17 s, past the one-second block on respawning, so the fire key is
  // accepted.
  Frames(70);
  // The counter is static and may already hold requests, so the test compares it with its value
  // before the key press.
  const int adverts = RunForever::fullAdRequests;
  Hold(KeyCode::Mouse0);
  Frames(2);
  Let(KeyCode::Mouse0);
  EXPECT_TRUE(player->readyToSpawn);
  EXPECT_EQ(RunForever::fullAdRequests, adverts + 1);

  // Drops what was recorded before the spawn, so the count of one below belongs to the spawn
  // alone.
  effects->fades.clear();
  player->SpawnAt(Vector3(), Quaternion::identity());
  ASSERT_EQ(effects->fades.size(), 1u);
  EXPECT_EQ(effects->fades[0].type, EffectUi::FadeType::EyeAndFullScreen);
  EXPECT_FLOAT_EQ(effects->fades[0].duration, 0.3f);
  EXPECT_FALSE(effects->fades[0].toColor);
}

// ---- photo mode

TEST_F(PlayerCamerasTest, PhotoModeTakesTheViewToTheSpectatorCameraPausesAndF8GivesItBack) {
  GameObject* spectatorObject = GameObject::Create("Spectator");
  Camera* spectatorCamera = spectatorObject->AddComponent<Camera>();
  spectatorObject->AddComponent<SpectatorCamera>();
  // Switched off after the SpectatorCamera is added, so the test can see photo mode turn the
  // object on and F8 turn it off again.
  spectatorObject->SetActive(false);
  Weapon* w = GiveWeapon();
  Camera* fp = player->fpCamera.get();
  // The roll of 10 degrees is there to be lost: the spectator camera must take the pitch and yaw
  // but come out level.
  fp->transform()->SetRotation(Quaternion::Euler(20, 30, 10));
  Hold(KeyCode::F8);
  Frames(1);
  Let(KeyCode::F8);
  EXPECT_TRUE(player->inPhotoMode);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(fp->enabled());
  EXPECT_TRUE(spectatorObject->activeSelf());
  EXPECT_TRUE(spectatorCamera->enabled());
  EXPECT_TRUE(w->isHidden);
  EXPECT_LT(Vector3::Distance(spectatorObject->transform()->position(), fp->transform()->position()), 1e-3f);
  const Vector3 e = spectatorObject->transform()->eulerAngles();
  // DeltaAngle compares around the circle, so a roll read as 359.99 counts as close to 0.
  EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0), 0, 0.01f) << "pitch and yaw only";
  EXPECT_NEAR(Mathf::DeltaAngle(e.y, fp->transform()->eulerAngles().y), 0, 0.01f);
  // F8 again inside the half-second debounce (unscaled: the game is paused) does nothing.
  Frames(5);
  Hold(KeyCode::F8);
  Frames(1);
  Let(KeyCode::F8);
  // The second press comes about 0.1 s after the first. If the debounce used game time, it would
  // never run out while the time scale is 0.
  EXPECT_TRUE(player->inPhotoMode);
  // 30 more frames bring the time since the first press to over 0.5 s, so the next press counts.
  Frames(30);
  Hold(KeyCode::F8);
  Frames(1);
  Let(KeyCode::F8);
  EXPECT_FALSE(player->inPhotoMode);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(fp->enabled());
  EXPECT_FALSE(spectatorObject->activeSelf());
  EXPECT_FALSE(w->isHidden);
}

// ---- attract mode

TEST_F(PlayerCamerasTest, AttractModeFollowsABotThatSpottedATargetAndCutsShortWhenItDies) {
  test::MakeRegistry();
  Actor* eagles[] = {SpawnSoldier("Soldier Eagle", Vector3(20, 0, 0)), SpawnSoldier("Soldier Eagle", Vector3(25, 0, 0))};
  Actor* vorns[] = {SpawnSoldier("Soldier Vorn", Vector3(-20, 0, 30)), SpawnSoldier("Soldier Vorn", Vector3(-25, 0, 30))};
  // The second of each team has a target in view.
  test::BotOf(eagles[1])->target = vorns[0];
  test::BotOf(eagles[1])->DeactivateSlowTargetDetection();
  test::BotOf(vorns[1])->target = eagles[0];
  test::BotOf(vorns[1])->DeactivateSlowTargetDetection();
  Kill(actor);
  Frames(2);
  // Death alone does not start the mode; it takes Shift and A together.
  EXPECT_FALSE(player->attractMode);
  Hold(KeyCode::LeftShift);
  Hold(KeyCode::A);
  Frames(1);
  Let(KeyCode::A);
  Let(KeyCode::LeftShift);
  ASSERT_TRUE(player->attractMode);
  Actor* subject = player->attractSubject.get();
  // Either spotter will do, because the test does not fix which team is followed.
  ASSERT_TRUE(subject == eagles[1] || subject == vorns[1]);
  // A shot lasts 7 to 15 s; the 0.1 s allows for frames that have passed since it began.
  EXPECT_GE(player->attractShotAction.Remaining(), 7.0f - 0.1f);
  EXPECT_LE(player->attractShotAction.Remaining(), 15.0f);
  const Vector3 o = player->attractOffset;
  EXPECT_EQ(o.y, 5.0f);
  EXPECT_EQ(o.z, -8.0f);
  EXPECT_LE(Mathf::Abs(o.x), 2.0f);
  // Each frame the camera closes half the frame time's share of the way to its place.
  Transform* cam = player->tpCamera->transform();
  Vector3 facing = subject->controller->FacingDirection();
  // Height is taken out of the facing, so the offset of 5 m up and 8 m back does not tilt when the
  // soldier looks up or down.
  facing.y = 0;
  const Vector3 goal = subject->Position() + Quaternion::LookRotation(facing.normalized()) * o;
  const Vector3 before = cam->position();
  Frames(1);
  // The weight is 0.5 / 60, so one frame covers 1/120 of the remaining way. The goal was worked
  // out before the frame, and the tolerance covers the soldier's own movement in it.
  EXPECT_LT(Vector3::Distance(cam->position(), Vector3::Lerp(before, goal, 0.5f * STEP)), 0.05f);
  // The view settles on the soldier, 3 m above its feet (the follow camera keeps out of it).
  Frames(300);
  const Vector3 toSubject = (subject->Position() + Vector3(0, 3, 0) - cam->position()).normalized();
  EXPECT_GT(Vector3::Dot(cam->forward(), toSubject), 0.93f);
  Kill(subject);
  Frames(1);
  // The death of the subject cuts the rest of the shot to 3 s at most, whatever was left of its 7
  // to 15 s.
  EXPECT_LE(player->attractShotAction.Remaining(), 3.0f);
}

// ---- scope blackout

TEST_F(PlayerCamerasTest, ScopeBlackoutCoversTheScreenFadingOverAFifthOfASecond) {
  EXPECT_EQ(player->ScopeBlackoutAlpha(), 0.0f);
  player->ScopeBlackout();
  EXPECT_TRUE(DebugGui::enabled());
  EXPECT_NEAR(player->ScopeBlackoutAlpha(), 1.0f, 1e-4f);
  Frames(6);
  // Six frames are 0.1 s of the 0.2 s fade, so the alpha is 0.5. Seven more make about 0.217 s,
  // past the end, where it must be exactly 0.
  EXPECT_NEAR(player->ScopeBlackoutAlpha(), 0.5f, 0.01f);
  Frames(7);
  EXPECT_EQ(player->ScopeBlackoutAlpha(), 0.0f);
}

// ---- camera utilities

TEST_F(PlayerCamerasTest, SceneryCameraRendersNothingUntilTheMatchStartsAndGoesOffAtSpawn) {
  GameObject* go = GameObject::Create("Scenery");
  Camera* cam = go->AddComponent<Camera>();
  // Set before the SceneryCamera is added, which clears the mask and must remember it. An uneven
  // pattern shows that EnableRender restores this very value and not a mask of every layer.
  cam->cullingMask = 0x0F0F;
  AudioListener* listener = go->AddComponent<AudioListener>();
  auto* scenery = go->AddComponent<SceneryCamera>();
  EXPECT_EQ(SceneryCamera::instance.get(), scenery);
  EXPECT_EQ(cam->cullingMask, 0);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_TRUE(go->CompareTag("MainCamera"));
  EXPECT_FALSE(listener->enabled());
  scenery->EnableRender();
  EXPECT_EQ(cam->cullingMask, 0x0F0F);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Skybox);
  player->SpawnAt(Vector3(), Quaternion::identity());
  EXPECT_FALSE(cam->enabled());
}

TEST_F(PlayerCamerasTest, TheListenerRidesOnTheCameraInUseAndLeavesASeatDetached) {
  ParentToMainCamera* listener = player->audioListenerAutoParent.get();
  ASSERT_NE(listener, nullptr);
  // The listener picks its camera during a frame, so each change of view below is followed by one
  // before the parent is read.
  Frames(1);
  EXPECT_EQ(listener->transform()->parent(), player->fpCamera->transform());
  player->ThirdPersonCamera();
  Frames(1);
  EXPECT_EQ(listener->transform()->parent(), player->tpCamera->transform());
  EXPECT_EQ(listener->transform()->localPosition(), Vector3::zero());
  // An enabled spectator camera wins over the player's.
  GameObject* spectatorObject = GameObject::Create("Spectator");
  Camera* spectatorCamera = spectatorObject->AddComponent<Camera>();
  spectatorObject->AddComponent<SpectatorCamera>();
  Frames(1);
  EXPECT_EQ(listener->transform()->parent(), spectatorObject->transform());
  // The spectator camera has to be disabled first, since while enabled it would keep the listener
  // from going back to the player.
  spectatorCamera->SetEnabled(false);
  player->FirstPersonCamera();
  Frames(1);
  EXPECT_EQ(listener->transform()->parent(), player->fpCamera->transform());
  // Leaving a seat lets go of the camera; the next frame finds the player's again.
  player->EndSeated(nullptr, Vector3(5, 0, 5), Quaternion::identity(), false);
  // Read with no frame in between, because the next frame attaches the listener again.
  EXPECT_EQ(listener->transform()->parent(), nullptr);
  Frames(1);
  EXPECT_EQ(listener->transform()->parent(), player->fpCamera->transform());
}

TEST_F(PlayerCamerasTest, MimicCameraCopiesFieldOfViewAndEnabledAndWithMainAlsoThePose) {
  GameObject* sourceObject = GameObject::Create("Source");
  Camera* source = sourceObject->AddComponent<Camera>();
  source->fieldOfView = 33.0f;
  GameObject* go = GameObject::Create("Mimic");
  Camera* copy = go->AddComponent<Camera>();
  auto* mimic = go->AddComponent<MimicCamera>();
  mimic->mimicMain = false;
  mimic->parentCamera = source;
  // Moves the source away from the origin, so a copied pose would show in the check that the mimic
  // stayed at zero.
  sourceObject->transform()->SetPosition(Vector3(4, 5, 6));
  Frames(1);
  EXPECT_EQ(copy->fieldOfView, 33.0f);
  EXPECT_EQ(go->transform()->position(), Vector3::zero()) << "only with the main camera does it follow the pose";
  source->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(copy->enabled());
  // The main camera is the player's view.
  mimic->mimicMain = true;
  Camera* fp = player->fpCamera.get();
  fp->fieldOfView = 52.0f;
  Frames(1);
  // The source camera is still disabled, so the copy can only be enabled again by following the
  // main camera.
  EXPECT_TRUE(copy->enabled());
  EXPECT_NEAR(copy->fieldOfView, fp->fieldOfView, 1e-4f);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), fp->transform()->position()), 1e-4f);
}

TEST_F(PlayerCamerasTest, CameraSwaySwingsAboutItsStartWithTheGameTime) {
  GameObject* go = GameObject::Create("Sway");
  go->transform()->SetPosition(Vector3(1, 2, 3));
  auto* sway = go->AddComponent<CameraSway>();
  // The magnitude is the reach on each axis: x stays between 0.5 and 1.5, y between 1.5 and 2.5, z
  // between 2.5 and 3.5.
  sway->magnitude = 0.5f;
  sway->frequency = 0.02f;
  Frames(30);
  const float t = Time::time();
  const Vector3 expected =
      Vector3(1, 2, 3) + Vector3(Mathf::Sin(31 * 0.02f * t), Mathf::Sin(83 * 0.02f * t), Mathf::Sin(23 * 0.02f * t)) * 0.5f;
  // The expected place depends only on the start and the current time, so an offset added up from
  // frame to frame would drift away from it.
  EXPECT_LT(Vector3::Distance(go->transform()->position(), expected), 0.01f);
}

TEST_F(PlayerCamerasTest, LookAtCameraTurnsTowardsItsTargetOnlyWhileEnabled) {
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition(Vector3(10, 0, 0));
  GameObject* go = GameObject::Create("Look");
  Camera* cam = go->AddComponent<Camera>();
  auto* look = go->AddComponent<LookAtCamera>();
  look->target = target->transform();
  cam->SetEnabled(false);
  Frames(3);
  // Three frames with the camera disabled leave the rotation untouched, so the single step below
  // starts from the identity.
  EXPECT_EQ(go->transform()->rotation(), Quaternion::identity());
  cam->SetEnabled(true);
  Frames(1);
  // The weight is 10 / 60, so a frame turns the view a sixth of the remaining way.
  const Quaternion expected = Quaternion::Lerp(Quaternion::identity(), Quaternion::LookRotation(Vector3::right()), 10.0f * STEP);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_GT(Mathf::Abs(Quaternion::Dot(go->transform()->rotation(), expected)), 0.9999f);
  Frames(120);
  EXPECT_GT(Vector3::Dot(go->transform()->forward(), Vector3::right()), 0.999f);
}

}  // namespace
}  // namespace fp
