// The camera followers: the background camera's mirror, HDR and stored projection, the object
// that rides on the main camera, and the fields of view read from a transform's x scale.
#include <gtest/gtest.h>

#include "core/option_toggle.h"
#include "core/options.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "player/background_camera.h"
#include "player/camera_fov_driver.h"
#include "player/copy_camera_fov.h"
#include "player/follow_main_camera.h"
#include "player/player_recoil_camera.h"
#include "player_fixture.h"

namespace fp {
namespace {

// Checks that cameras and followers take their view from a source: a transform's x scale, the main
// camera or the recoil camera. Each test sets up the source or the component's fields, runs a
// frame so that the components update, and then compares what arrived. BackgroundCamera publishes
// itself through a static instance, so no test keeps two of them alive at once.
class CameraFollowersTest : public PlayerControllerTest {};

TEST_F(CameraFollowersTest, FieldOfViewFollowsTheXScaleOfItsTransform) {
  GameObject* animated = GameObject::Create("Animated Scale");
  GameObject* go = GameObject::Create("Cinematic Camera");
  Camera* camera = go->AddComponent<Camera>();
  auto* copy = go->AddComponent<CopyCameraFov>();
  copy->fovTransform = animated->transform();
  animated->transform()->SetLocalScale(Vector3(72, 1, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 72.0f);

  // Both components write the field of view of the same camera, so the first is switched off
  // before the second is tested.
  copy->SetEnabled(false);
  auto* driver = go->AddComponent<CameraFovDriver>();
  driver->driver = animated->transform();
  // The three points lie on one line, 30 + 30 * x: a scale of 0.5 gives 30 + 15 = 45 degrees.
  // CopyCameraFov, by contrast, took the scale of 72 as the angle itself.
  const struct {
    float x, fov;
  } cases[] = {{0.0f, 30.0f}, {0.5f, 45.0f}, {1.0f, 60.0f}};
  for (const auto& c : cases) {
    animated->transform()->SetLocalScale(Vector3(c.x, 1, 1));
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.fov) << c.x;
  }
}

TEST_F(CameraFollowersTest, FollowMainCameraTakesThePositionAndWithFollowRotationTheRotation) {
  Camera* main = GameManager::GetMainCamera();
  ASSERT_NE(main, nullptr);
  GameObject* go = GameObject::Create("Follower");
  auto* follow = go->AddComponent<FollowMainCamera>();
  Frames(1);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), main->transform()->position()), 1e-4f);
  // The position has already followed in this same frame, so an identity rotation shows that the
  // two are copied independently.
  EXPECT_EQ(go->transform()->rotation(), Quaternion::identity()) << "the rotation only with followRotation";
  follow->followRotation = true;
  Frames(1);
  EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), main->transform()->rotation()), 0.01f);
}

TEST_F(CameraFollowersTest, TheBackgroundCameraMirrorsTheMainCameraWithItsHdrAndStoredProjection) {
  {
    GameObject* go = GameObject::Create("Background Camera");
    // Inactive while it is put together, so that the HDR flag below is in place before the
    // background camera starts up.
    go->SetActive(false);
    Camera* camera = go->AddComponent<Camera>();
    // Starts at the opposite of the option, so the check after activation can pass only if the
    // component has written the flag.
    camera->allowHDR = !Options::GetToggle(OptionToggle::Id::HDR);
    auto* background = go->AddComponent<BackgroundCamera>();
    go->SetActive(true);
    EXPECT_EQ(BackgroundCamera::instance.get(), background);
    EXPECT_EQ(camera->allowHDR, Options::GetToggle(OptionToggle::Id::HDR)) << "HDR as the options say";
    Object::Destroy(go);
    // The destruction gets a frame to take effect; the static instance must be empty before the
    // next background camera is made.
    Frames(1);
    EXPECT_EQ(BackgroundCamera::instance.get(), nullptr);
  }
  GameObject* go = GameObject::Create("Background Camera");
  Camera* camera = go->AddComponent<Camera>();
  auto* background = go->AddComponent<BackgroundCamera>();
  Camera* main = GameManager::GetMainCamera();
  ASSERT_NE(main, nullptr);
  main->fieldOfView = 41.0f;
  Matrix4x4 recoil = Matrix4x4::Perspective(41.0f, 1.5f, 0.1f, 500.0f);
  // The aspect of 1.5 and the clip planes are this matrix's own, so the exact comparison below
  // shows that the stored matrix is used as it is, not rebuilt from the copied field of view.
  background->SetProjectionMatrix(recoil);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, main->fieldOfView);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), main->transform()->position()), 1e-4f);
  EXPECT_EQ(camera->projectionMatrix(), recoil);
}

TEST_F(CameraFollowersTest, TheRecoilCameraHandsTheBackgroundCameraItsShiftedProjection) {
  GameObject* shaken = GameObject::Create("Recoil Camera");
  shaken->SetActive(false);
  Camera* own = shaken->AddComponent<Camera>();
  auto* recoil = shaken->AddComponent<PlayerRecoilCamera>();
  shaken->SetActive(true);
  GameObject* go = GameObject::Create("Background Camera");
  Camera* camera = go->AddComponent<Camera>();
  auto* background = go->AddComponent<BackgroundCamera>();
  // With mimicMain off the camera takes its view from parentCamera, here the camera that carries
  // the recoil.
  background->mimicMain = false;
  background->parentCamera = own;
  camera->fieldOfView = own->fieldOfView = 50.0f;
  Frames(1);
  ASSERT_TRUE(background->hasProjection) << "the recoil camera hands it a projection";
  // Drops the projection handed over, so that projectionMatrix() below is the plain one for 50
  // degrees. The shift is then applied to it once; starting from the shifted matrix would count it
  // twice.
  camera->ResetProjectionMatrix();
  const Matrix4x4 expected =
      PlayerRecoilCamera::ShiftedProjection(camera->projectionMatrix(), recoil->PixelOffset(), camera->fieldOfView,
                                            camera->nearClipPlane, camera->farClipPlane, static_cast<float>(Screen::height()));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(background->projection.m[i], expected.m[i], 1e-5f) << i;
}

}  // namespace
}  // namespace fp
