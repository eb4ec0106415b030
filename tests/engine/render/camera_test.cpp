/*
 * Checks how a camera maps between world, viewport and screen space, and how cameras are sized,
 * ordered and rendered. The parameterised fixture builds one camera per case and sends points
 * through the mappings in both directions, so that an error in either shows as a mismatch. The
 * plain tests compare default cameras with values worked out by hand, based on a 1280 x 720 screen
 * and a 60 degree vertical field of view. Screen size and the camera list are static state, which
 * the engine fixture and Engine::Reset bring back to their starting values.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// One camera set-up. The rect is a fraction of the screen: {0.25, 0.1, 0.5, 0.6} on 1280 x 720
// covers 640 x 432 pixels starting at (320, 72).
struct CameraCase {
  const char* name;
  bool orthographic;
  Rect rect;
  Vector3 position;
  Vector3 euler;
  // Lets GoogleTest print the case by name instead of as raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const CameraCase& c) { return os << c.name; }
};

class CameraMathTest : public test::EngineTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  Camera* Make(const CameraCase& c) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = c.orthographic;
    // Half the view height, so the orthographic cases see 8 world units from bottom to top.
    cam->orthographicSize = 4.0f;
    cam->rect = c.rect;
    return cam;
  }
};

TEST_P(CameraMathTest, ScreenPointToRayAndWorldToScreenPointAreInverse) {
  Camera* cam = Make(GetParam());
  Rect px = cam->pixelRect();
  const Vector2 samples[] = {{0.5f, 0.5f}, {0.1f, 0.2f}, {0.9f, 0.75f}, {0.0f, 1.0f}, {0.33f, 0.66f}};
  for (Vector2 s : samples) {
    // Samples are fractions of the camera's own pixel rect, so its offset has to be added. For the
    // turned perspective case the centre (0.5, 0.5) becomes (640, 288).
    Vector3 screen(px.x + s.x * px.width, px.y + s.y * px.height, 0);
    Ray ray = cam->ScreenPointToRay(screen);
    // Points at different distances on one ray must all land on the pixel the ray started from.
    for (float dist : {1.0f, 7.5f, 40.0f}) {
      Vector3 world = ray.GetPoint(dist);
      Vector3 back = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 0.05f) << GetParam().name << " dist " << dist;
      EXPECT_NEAR(back.y, screen.y, 0.05f) << GetParam().name << " dist " << dist;
      EXPECT_GT(back.z, 0.0f) << "points along the ray lie in front of the camera";
    }
  }
  // And the other way: a world point in view maps to a screen point whose ray passes through it.
  Transform* t = cam->transform();
  // The point is built on the camera's own axes: 12 ahead, 1.5 right and 0.7 down. Its depth is
  // therefore known to be 12 however the camera is turned.
  Vector3 world = t->position() + t->forward() * 12.0f + t->right() * 1.5f - t->up() * 0.7f;
  Vector3 screen = cam->WorldToScreenPoint(world);
  Ray ray = cam->ScreenPointToRay(screen);
  Vector3 toPoint = world - ray.origin;
  // Projects the point onto the ray. GetPoint(along) is then the nearest spot on the ray, and
  // equals the world point just when the ray passes through it.
  float along = Vector3::Dot(toPoint, ray.direction());
  ExpectNear(ray.GetPoint(along), world, 1e-3f, GetParam().name);
  // Works from the same vector because screen.z carries the depth that the way back needs.
  ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-2f, "ScreenToWorldPoint");
  EXPECT_NEAR(screen.z, 12.0f, 1e-3f) << "screen z is the depth along the camera's forward axis";
}

// The case names become part of the test names, where GoogleTest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraMathTest,
    ::testing::Values(CameraCase{"perspective_full", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
                      CameraCase{"perspective_rect_turned", false, {0.25f, 0.1f, 0.5f, 0.6f}, {3, 2, -5}, {20, 35, 0}},
                      CameraCase{"orthographic_full", true, {0, 0, 1, 1}, {0, 10, 0}, {90, 0, 0}},
                      CameraCase{"orthographic_rect_turned", true, {0.5f, 0.5f, 0.5f, 0.5f}, {-4, 1, 8}, {-15, 200, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraTest : public test::EngineTest {};

TEST_F(CameraTest, ViewportCoordinatesFollowTheLeftHandedConvention) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  // Straight ahead (+Z) is the centre; +X is right, +Y is up.
  ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, 1e-4f, "ahead");
  EXPECT_GT(cam->WorldToViewportPoint({1, 0, 10}).x, 0.5f);
  EXPECT_GT(cam->WorldToViewportPoint({0, 1, 10}).y, 0.5f);
  // The top edge of a 60 degree vertical field of view at distance d is d * tan(30).
  float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  EXPECT_NEAR(cam->WorldToViewportPoint({0, top, 10}).y, 1.0f, 1e-4f);
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-2f, "screen centre");
  Ray r = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(r.direction(), Vector3::forward(), 1e-5f, "centre ray");
  // Rays begin on the near plane, not at the camera's position. This camera sits at the origin
  // facing +Z, so the origin's z equals the near distance.
  EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 3}).y, 1.0f, 1e-5f);
  // Half the width is 5 * 1280 / 720, about 8.89. The depth of 50 makes no difference, since an
  // orthographic view does not shrink with distance.
  EXPECT_NEAR(cam->WorldToViewportPoint({5 * cam->aspect(), 0, 50}).x, 1.0f, 1e-4f);
  Ray a = cam->ViewportPointToRay({0.2f, 0.8f, 0}), b = cam->ViewportPointToRay({0.7f, 0.1f, 0});
  ExpectNear(a.direction(), b.direction(), 1e-5f, "orthographic rays are parallel");
}

TEST_F(CameraTest, PixelSizeComesFromScreenOrTargetTexture) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  Screen::SetResolution(800, 600, false);
  EXPECT_EQ(cam->pixelWidth(), 800);
  cam->rect = Rect(0.5f, 0, 0.5f, 1);
  // The right half of 800 x 600 starts at x = 400 and is 400 wide.
  EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 600));
  // With a target set, the rect applies to the texture instead of the screen: half of 256 x 128 is
  // 128 x 128, hence the aspect of 1.
  cam->SetTargetTexture(RenderTexture::Create(256, 128));
  EXPECT_EQ(cam->pixelRect(), Rect(128, 0, 128, 128));
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  Engine::Reset();
  EXPECT_EQ(Screen::width(), 1280) << "headless screen size is restored by a reset";
}

TEST_F(CameraTest, CustomProjectionMatrixIsUsedUntilReset) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  Matrix4x4 offCentre = Matrix4x4::Perspective(40.0f, 2.0f, 0.5f, 100.0f);
  // Row 0, column 2 adds a share of the view depth to x, which moves the centre of the view
  // sideways.
  offCentre(0, 2) = 0.3f;  // shifted frustum
  cam->SetProjectionMatrix(offCentre);
  EXPECT_EQ(cam->projectionMatrix(), offCentre);
  Vector3 s = cam->WorldToScreenPoint({1, 2, 20});
  // The way back must invert the custom matrix too; using the default one there would miss the
  // point.
  ExpectNear(cam->ScreenToWorldPoint(s), {1, 2, 20}, 1e-2f, "round trip through a custom projection");
  cam->ResetProjectionMatrix();
  EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(60.0f, cam->aspect(), 0.3f, 1000.0f));
}

TEST_F(CameraTest, MainCameraAndDepthOrder) {
  auto* a = GameObject::Create("a")->AddComponent<Camera>();
  auto* bObj = GameObject::Create("b");
  bObj->SetTag("MainCamera");
  auto* b = bObj->AddComponent<Camera>();
  // The depths run against the order of creation, so finding b first shows that the list is sorted
  // by depth.
  a->depth = 5;
  b->depth = -1;
  EXPECT_EQ(Camera::main(), b);
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b);
  EXPECT_EQ(all[1], a);
  Step();
  EXPECT_EQ(a->renderCount(), 1);
  EXPECT_EQ(b->renderCount(), 1);
  b->SetEnabled(false);
  // The other camera is still enabled but lacks the MainCamera tag, so it does not stand in.
  EXPECT_EQ(Camera::main(), nullptr);
  Step();
  EXPECT_EQ(b->renderCount(), 1) << "a disabled camera does not render";
  // An explicit Render() works even though b is still disabled.
  b->Render();
  EXPECT_EQ(b->renderCount(), 2) << "Render() renders once on demand";
  Object::Destroy(a->gameObject());
  Step();
  // Destroy takes effect during the Step. The list ends up empty because b, though it still
  // exists, is disabled and not listed.
  EXPECT_EQ(Camera::allCameras().size(), 0u);
}

}  // namespace
}  // namespace fp
