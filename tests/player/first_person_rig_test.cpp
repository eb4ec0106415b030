// The player's body mover, its mouse look and the first-person rig, on a bare capsule and a
// hand-built rig (no soldier): slopes, the jump buffer, the landing sound, the pitch clamp, the
// recoil formula, screenshake clamps, field-of-view conversion, the aim blend and the lean cast.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"
#include "player/first_person_controller.h"
#include "player/player_fp_parent.h"
#include "player/player_recoil_camera.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"

namespace fp {
namespace {

// Drives the body mover, the mouse look and the first-person rig directly, with fixed frames of a
// sixtieth of a second so that waits and blends can be counted in frames. The mover tests build a
// capsule on a static box and either feed it input or write its jump and fall state by hand. The
// mouse look is called without any frames, and the rig tests wire a small transform hierarchy to
// PlayerFpParent, then set its springs, lean or aim and read the result. Loops over cases reset
// the engine or destroy their objects, so that no case sees the colliders or cameras of the one
// before.
constexpr float STEP = 1.0f / 60.0f;

class MoverTest : public test::EngineTest {
 protected:
  // A capsule body with its mover at `at`; the camera parent is a child at head height.
  FirstPersonController* Body(const Vector3& at) {
    // The capsule is 1.7 high and centred at 0.85, so its lowest point is the object's origin and
    // `at` is where the feet are. `source` is replaced on each call and belongs to the latest body
    // only.
    GameObject* go = GameObject::Create("Body");
    go->SetLayer(9);
    go->transform()->SetPosition(at);
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetHeight(1.7f);
    cc->SetRadius(0.4f);
    cc->SetCenter(Vector3(0, 0.85f, 0));
    // Above the steepest slope tested (70 degrees), so the controller's own limit stays out of the
    // way and the mover's sliding rule decides.
    cc->slopeLimit = 89.0f;
    source = go->AddComponent<AudioSource>();
    GameObject* head = GameObject::Create("CameraParent");
    head->transform()->SetParent(go->transform(), false);
    head->transform()->SetLocalPosition(Vector3(0, 1.53f, 0));
    auto* mover = go->AddComponent<FirstPersonController>();
    mover->cameraParent = head->transform();
    return mover;
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  AudioSource* source = nullptr;
};

// A static slope turned about x by `angle` degrees, its surface through the origin.
void Slope(float angle) {
  BoxCollider* box = test::StaticBoxCollider(Vector3(0, 0, 0), Vector3(40, 1, 40), 0, "Slope");
  box->transform()->SetEulerAngles(Vector3(angle, 0, 0));
  // The box is 1 thick, so its centre goes half a unit down along its own tilted y axis. At 45
  // degrees that is (0, -0.354, -0.354), which leaves the top face passing through the origin.
  box->transform()->SetPosition(box->transform()->rotation() * Vector3(0, -0.5f, 0));
}

TEST_F(MoverTest, SteepSlopesSlideAndOnlyTheGentlerOneAllowsAJump) {
  struct Case {
    float angle;
    bool jumps;
  };
  // The slide dot is the cosine of the angle: about 0.71 at 45 degrees and 0.34 at 70. Both slopes
  // make the body slide, but the jump is refused only on the steeper one.
  for (Case c : {Case{45.0f, true}, Case{70.0f, false}}) {
    SCOPED_TRACE(c.angle);
    Engine::Reset();
    Slope(c.angle);
    FirstPersonController* mover = Body(Vector3(0, 0.3f, 0));
    Frames(20);
    ASSERT_TRUE(mover->OnGround());
    EXPECT_TRUE(mover->sliding);
    EXPECT_NEAR(mover->lastSlideDot, std::cos(c.angle * Mathf::Deg2Rad), 0.05f);
    // The jump is pressed for a single frame and then released, so the state read two frames later
    // comes from that one press.
    mover->SetInput(0, 0, true, 0, 0, 1);
    Frames(1);
    mover->SetInput(0, 0, false, 0, 0, 1);
    Frames(2);
    EXPECT_EQ(mover->m_Jumping, c.jumps);
    EXPECT_EQ(mover->m_MoveDir.y > 0.0f, c.jumps);
  }
}

TEST_F(MoverTest, AJumpRequestedUpTo015SecondsBeforeTheGroundedStepStillJumps) {
  struct Case {
    float age;
    bool jumps;
  };
  // The two ages lie on either side of the 0.15 s limit: a request 0.1 s old still jumps, one 0.2
  // s old is dropped.
  for (Case c : {Case{0.1f, true}, Case{0.2f, false}}) {
    SCOPED_TRACE(c.age);
    Engine::Reset();
    test::StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    FirstPersonController* mover = Body(Vector3(0, 0.05f, 0));
    int jumps = 0;
    mover->onJump = [&] { ++jumps; };
    Frames(10);
    ASSERT_TRUE(mover->OnGround());
    // As if pressed in the air `age` seconds before this step.
    mover->m_Jump = true;
    mover->jumpTimestamp = Time::time() - c.age;
    Frames(1);
    EXPECT_FALSE(mover->m_Jump) << "the request is used up either way";
    EXPECT_EQ(jumps, c.jumps ? 1 : 0);
  }
}

TEST_F(MoverTest, OnlyAFallFasterThan35PlaysTheLandingSoundButEveryLandingRaisesAStep) {
  // 44100 samples at 44100 Hz last one second, so a clip started by the landing is still playing
  // when it is checked.
  auto land = AudioClip::Create("land", 44100, 1, 44100);
  struct Case {
    float speed;
    bool sound;
  };
  for (Case c : {Case{3.0f, false}, Case{5.0f, true}}) {
    SCOPED_TRACE(c.speed);
    Engine::Reset();
    test::StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    FirstPersonController* mover = Body(Vector3(0, 1.0f, 0));
    mover->m_LandSound = land;
    mover->m_GravityMultiplier = 0.0f;  // a steady fall at the case's speed
    int landings = 0;
    mover->onLand = [&] { ++landings; };
    Frames(1);
    mover->m_MoveDir.y = -c.speed;
    mover->playFootStepAudio = false;
    // From a height of 1 the fall takes about 20 frames at 3 m/s and 12 at 5 m/s; the limit of 120
    // only keeps a body that never lands from looping forever.
    for (int i = 0; i < 120 && landings == 0; ++i) {
      Frames(1);
      // Restores the speed while in the air only; once the body is grounded the mover's own value
      // is left alone.
      if (!mover->OnGround()) mover->m_MoveDir.y = -c.speed;
    }
    ASSERT_EQ(landings, 1);
    EXPECT_TRUE(mover->playFootStepAudio);
    // Both conditions count: the source must hold the landing clip and be playing it.
    EXPECT_EQ(source->clip == land && source->isPlaying(), c.sound);
  }
}

class MouseLookTest : public test::EngineTest {};

TEST_F(MouseLookTest, PitchStopsAtNinetyMinusThePaddingUpAndDown) {
  struct Case {
    float padding;
    float input;
    float pitch;  // signed, up is negative
  };
  const Case cases[] = {{3, 200, -87}, {3, -200, 87}, {50, 200, -40}, {50, -200, 40}, {3, 20, -20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.padding << " " << c.input);
    GameObject* camera = GameObject::Create("Camera");
    MouseLook look;
    look.rotationPadding = c.padding;
    // The input is spread over four calls, so the clamp has to hold on the accumulated pitch. With
    // 200 and a padding of 3 each call adds 50, and the sum stops at 90 - 3 = 87; with 20 it adds
    // 5 a call and reaches 20 unclamped. Positive input looks up, which is a negative pitch.
    look.aimVerticalInput = c.input / 4.0f;
    look.aimHorizontalInput = 10.0f;
    // There is no character transform to turn, so the camera takes the yaw too: four calls of 10
    // make 40 degrees.
    look.Init(nullptr, camera->transform());
    for (int i = 0; i < 4; ++i) look.LookRotation(nullptr, camera->transform());
    Vector3 e = camera->transform()->localEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, e.x), c.pitch, 0.01f);
    EXPECT_NEAR(e.y, 40.0f, 0.01f) << "yaw turns the camera as well";
    Object::DestroyImmediate(camera);
  }
}

class RigTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Sets a 16:9 screen, on which the expected vertical field of view depends.
    Screen::SetResolution(1600, 900, false);
    root = GameObject::Create("Rig");
    // Kept inactive until all references are assigned, so the rig does not start up with empty
    // ones.
    root->SetActive(false);
    auto child = [](const char* name, Transform* parent, Vector3 at = Vector3()) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(parent, false);
      go->transform()->SetLocalPosition(at);
      return go->transform();
    };
    // The chain is CameraRoot, Lean, Shoulder, with the camera and the weapon parent side by side
    // under the shoulder. Leaning therefore carries both along, while the camera root stays put.
    Transform* cameraRoot = child("CameraRoot", root->transform(), Vector3(0, 1.53f, 0));
    Transform* leanT = child("Lean", cameraRoot);
    Transform* shoulder = child("Shoulder", leanT);
    Transform* cameraT = child("Camera", shoulder);
    Transform* weapon = child("WeaponParent", shoulder, Vector3(0.2f, -0.2f, 0.3f));
    rig = root->AddComponent<PlayerFpParent>();
    rig->fpCameraRoot = cameraRoot;
    rig->fpCameraParent = leanT;
    rig->shoulderParent = shoulder;
    rig->movementProbe = cameraRoot;
    rig->weaponParent = weapon;
    rig->fpCamera = cameraT->gameObject()->AddComponent<Camera>();
    root->SetActive(true);
    Engine::RunFrames(1, STEP);
  }
  GameObject* root = nullptr;
  PlayerFpParent* rig = nullptr;
};

TEST_F(RigTest, RecoilPushesBothSpringsScaledByTheSpringsOffsetAndKicksTheCamera) {
  const Vector3 v(1, 2, 3);
  // The frame run in SetUp may have moved the springs; from zero, the velocities below are the
  // recoil's alone.
  rig->positionSpring.position = rig->positionSpring.velocity = Vector3::zero();
  rig->rotationSpring.velocity = Vector3::zero();
  rig->ApplyRecoil(v, true);
  EXPECT_EQ(rig->positionSpring.velocity, v);
  // a = 0 / 0.2 + 0.1 = 0.1; (v.z, v.x, -v.x) x a x 100
  EXPECT_NEAR((rig->rotationSpring.velocity - Vector3(30, 10, -10)).magnitude(), 0.0f, 1e-4f);
  // The kick has the same axes as the rotation, (v.z, v.x, -v.x) = (3, 1, -1), times 0.7, and does
  // not depend on the spring's offset.
  EXPECT_NEAR((rig->kickEuler - Vector3(2.1f, 0.7f, -0.7f)).magnitude(), 0.0f, 1e-5f);

  rig->positionSpring.position = Vector3(0.2f, 0, 0);
  rig->rotationSpring.velocity = Vector3::zero();
  rig->kickEuler = Vector3::zero();
  rig->ApplyRecoil(Vector3(0, 0, 1), false);
  // a = 0.2 / 0.2 + 0.1 = 1.1
  EXPECT_NEAR((rig->rotationSpring.velocity - Vector3(110, 0, 0)).magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(rig->kickEuler, Vector3::zero()) << "no kick was asked for";

  // Only the flag is raised, with no shake behind it, so any change of kickEuler would have to
  // come from ApplyRecoil.
  rig->screenshakeRunning = true;
  rig->ApplyRecoil(Vector3(0, 0, 1), true);
  EXPECT_EQ(rig->kickEuler, Vector3::zero()) << "a running screenshake keeps its own kicks";
}

TEST_F(RigTest, ScreenshakeIsClampedTo15KicksOfAtMost50) {
  rig->kickEuler = Vector3::zero();
  Vector3 last = rig->kickEuler;
  // Both arguments exceed their limits: 80 is cut to 50 and 30 kicks to 15.
  rig->ApplyScreenshake(80.0f, 30);
  float largest = 0.0f;
  int kicks = 0;
  float t = 0.0f;
  while (rig->screenshakeRunning && t < 10.0f) {
    // A kick is recognised by a change of kickEuler. The comparison comes before the frame is run,
    // so a kick made within the call itself is counted too.
    if (rig->kickEuler != last) {
      ++kicks;
      last = rig->kickEuler;
      largest = Mathf::Max(largest, last.magnitude());
    }
    Engine::RunFrames(1, STEP);
    t += STEP;
  }
  EXPECT_FALSE(rig->screenshakeRunning);
  EXPECT_EQ(kicks, 15);
  // Each 0.17 s wait ends on the first frame at or after it.
  EXPECT_GE(t, 15 * 0.17f);
  // A wait of 0.17 s takes 11 frames, about 0.183 s, so 15 of them last about 2.75 s, between the
  // bounds of 2.55 and 2.82.
  EXPECT_LE(t, 15 * (0.17f + STEP) + STEP);
  // The kick factor of 0.7 makes 35 the largest length allowed; an unclamped 80 could reach 56.
  EXPECT_LE(largest, 50.0f * 0.7f);
}

TEST_F(RigTest, TheHorizontalFovOptionBecomesTheVerticalAngleOfTheScreen) {
  // The conversion is 2 * atan(tan(90 / 2) / (16 / 9)) = 2 * atan(0.5625), or 58.72 degrees.
  EXPECT_NEAR(PlayerFpParent::VerticalFov(90.0f, 16.0f / 9.0f), 58.72f, 0.01f);
  rig->SetupHorizontalFov(90.0f);
  EXPECT_NEAR(rig->horizontalFov, 58.72f, 0.01f);
  EXPECT_NEAR(rig->fpCamera->fieldOfView, 58.72f, 0.01f);
}

TEST_F(RigTest, SetAimFovRestartsTheBlendOnlyForANewValueOrWhenForced) {
  rig->aiming = true;
  Engine::RunFrames(6, STEP);
  const float blend = rig->aimBlend;
  ASSERT_GT(blend, 0.0f);
  rig->SetAimFov(rig->aimFov);
  EXPECT_EQ(rig->aimBlend, blend);
  rig->SetAimFov(rig->aimFov, true);
  EXPECT_EQ(rig->aimBlend, 0.0f);
  // Lets the blend grow again, so that the zero after the next call is due to the new angle and
  // not left over from the forced restart.
  Engine::RunFrames(6, STEP);
  rig->SetAimFov(30.0f);
  EXPECT_EQ(rig->aimBlend, 0.0f);
  EXPECT_EQ(rig->aimFov, 30.0f);
  Engine::RunFrames(300, STEP);
  EXPECT_NEAR(rig->fpCamera->fieldOfView, 30.0f, 1e-3f) << "fully blended to the aim angle";
}

TEST_F(RigTest, AWallBesideTheHeadShortensTheLean) {
  struct Case {
    float wallSurface;  // x of the wall's near face, beside the camera root
    float offset;
  };
  for (Case c : {Case{0.5f, 0.2f}, Case{3.0f, 0.4f}}) {
    SCOPED_TRACE(c.wallSurface);
    // The wall is 1 thick and centred half a unit beyond its near face. It spans -0.5 to 3.5 in
    // height, so it covers the camera root at 1.53.
    BoxCollider* wall = test::StaticBoxCollider(Vector3(c.wallSurface + 0.5f, 1.5f, 0), Vector3(1, 4, 4), 0, "Wall");
    rig->lean = 1.0f;
    Engine::RunFrames(1, STEP);
    // A full lean moves the head 0.4 when nothing is near. A face at 0.5 leaves 0.2, so 0.3 is
    // kept clear of the wall.
    EXPECT_NEAR(rig->fpCameraParent->localPosition().x, c.offset, 0.02f);
    // Removed at once, or the near wall would still shorten the lean in the second case.
    Object::DestroyImmediate(wall->gameObject());
  }
}

TEST(RecoilCameraTest, APixelOffsetShiftsTheFrustumByThatShareOfTheScreen) {
  const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
  const Matrix4x4 same = PlayerRecoilCamera::ShiftedProjection(p, Vector2::zero(), 60.0f, 0.3f, 1000.0f, 900.0f);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(same.m[i], p.m[i], 1e-5f) << i;
  // 90 of 900 pixels: the view moves by a tenth of its height, right and up.
  const Matrix4x4 shifted = PlayerRecoilCamera::ShiftedProjection(p, Vector2(90, 90), 60.0f, 0.3f, 1000.0f, 900.0f);
  // Both offsets are measured against the screen's height, so the sideways one is divided by the
  // aspect: -0.2 / 1.778 is about -0.1125. The factor 2 is the extent of clip space, from -1 to 1.
  EXPECT_NEAR(shifted(0, 2), -2.0f * 0.1f / (16.0f / 9.0f), 1e-4f);
  EXPECT_NEAR(shifted(1, 2), -0.2f, 1e-4f);
  EXPECT_NEAR(shifted(0, 0), p(0, 0), 1e-5f) << "the field of view is kept";
  EXPECT_NEAR(shifted(1, 1), p(1, 1), 1e-5f);
}

}  // namespace
}  // namespace fp
