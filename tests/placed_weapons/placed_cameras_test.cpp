// The cameras placed on the player's soldier and on the vehicles, seen in the island match: the
// background camera mirrors whichever camera the player looks through, the tank gunner's seat
// camera and barrel show the kick of the gunner's shot (and nobody else's), and the bomber's
// bomb sight looks where a bomb released now comes down and pulls its far plane in to the ground
// it sees (to 5 m when it sees only sky).
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_manager.h"
#include "engine/render/screen.h"
#include "placed_fixture.h"
#include "player/background_camera.h"
#include "player/copy_camera_fov.h"
#include "player/camera_fov_driver.h"
#include "player/test_disable_fps_player_hand.h"
#include "player/player_fp_parent.h"
#include "player/player_recoil_camera.h"
#include "player/player_recoil_transform.h"
#include "player/bomb_camera.h"
#include "player/camera_auto_clipping_planes.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/rocket.h"

namespace fp::test {
namespace {

class PlacedCamerasTest : public PlacedPartsTest {
 protected:
  // The background camera shows the same view as the camera in use.
  static void ExpectMirrors(const Camera* background, const Camera* main) {
    EXPECT_TRUE(background->enabled());
    EXPECT_LT(Vector3::Distance(background->transform()->position(), main->transform()->position()), 1e-3f);
    EXPECT_LT(Quaternion::Angle(background->transform()->rotation(), main->transform()->rotation()), 0.05f);
    EXPECT_FLOAT_EQ(background->fieldOfView, main->fieldOfView);
  }
  // The frustum's shift for a pixel offset o: the off-centre terms of the projection are
  // -2 o.x / width and -2 o.y / height.
  static void ExpectShiftedBy(const Matrix4x4& m, Vector2 o) {
    EXPECT_NEAR(m(0, 2), -2.0f * o.x / static_cast<float>(Screen::width()), 1e-4f);
    EXPECT_NEAR(m(1, 2), -2.0f * o.y / static_cast<float>(Screen::height()), 1e-4f);
  }
  Vector3 Beside(const Actor* actor, float side, float up) {
    Vector3 at = actor->Position() + actor->transform()->right() * side;
    at.y = GroundBelow(at) + up;
    return at;
  }
};

TEST_F(PlacedCamerasTest, TheBackgroundCameraMirrorsThePlayersViewOnFootAndInASeat) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  player->actor->isInvulnerable = true;
  BackgroundCamera* background = BackgroundCamera::instance.get();
  ASSERT_NE(background, nullptr) << "the player's soldier brings its background camera";
  Camera* own = background->camera.get();
  ASSERT_NE(own, nullptr);
  EXPECT_LT(own->depth, player->fpCamera->depth) << "drawn before the player's view";
  EXPECT_EQ(own->cullingMask, 0) << "it draws only the sky";
  Frames(1);
  ASSERT_EQ(GameManager::GetMainCamera(), player->fpCamera.get());
  ExpectMirrors(own, player->fpCamera.get());

  // Aiming changes the field of view; the background's changes with it.
  const float hip = player->fpCamera->fieldOfView;
  InputSimulator::PressMouseButton(1);
  Frames(60);
  EXPECT_GT(std::abs(player->fpCamera->fieldOfView - hip), 1.0f);
  ExpectMirrors(own, player->fpCamera.get());
  InputSimulator::ReleaseMouseButton(1);
  Frames(60);

  // In the tank's gunner seat the seat camera is the view, and the background follows it.
  Vehicle* tank = Place("Tank", Beside(player->actor.get(), 12.0f, 1.0f));
  ASSERT_NE(tank, nullptr);
  Seat* gunner = tank->seats[1].get();
  ASSERT_TRUE(player->actor->EnterSeat(gunner, false));
  Frames(2);
  ASSERT_EQ(GameManager::GetMainCamera(), gunner->camera.get());
  ExpectMirrors(own, gunner->camera.get());
  player->actor->LeaveSeat(false);
  Frames(2);
  ExpectMirrors(own, player->fpCamera.get());
}

TEST_F(PlacedCamerasTest, TheTankGunnersCameraAndBarrelKickWithHisShotOnly) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  PlayerFpParent* rig = PlayerFpParent::instance.get();
  ASSERT_NE(rig, nullptr);
  Vehicle* tank = Place("Tank", Beside(actor, 12.0f, 1.0f));
  ASSERT_NE(tank, nullptr);
  Seat* gunner = tank->seats[1].get();
  Camera* view = gunner->camera.get();
  ASSERT_NE(view, nullptr);
  PlayerRecoilCamera* recoil = view->GetComponent<PlayerRecoilCamera>();
  ASSERT_NE(recoil, nullptr) << "the gunner's seat camera shows the recoil";
  EXPECT_EQ(recoil->activePlayerSeat.get(), gunner);
  EXPECT_FLOAT_EQ(recoil->weight, 1.0f);
  Transform* barrel = tank->transform()->Find("Tower/Cannon/Barrel");
  ASSERT_NE(barrel, nullptr);
  PlayerRecoilTransform* kick = barrel->GetComponent<PlayerRecoilTransform>();
  ASSERT_NE(kick, nullptr) << "the barrel's model rides the recoil";
  const Vector3 rest = kick->restLocalPosition;

  // The player's own recoil on foot, the seat empty: the barrel stays at rest.
  rig->ApplyRecoil(Vector3(0.4f, 0.3f, -1.0f), false);
  Frames(1);
  ASSERT_GT(rig->GetSpringLocalPosition().magnitude(), 1e-4f);
  EXPECT_LT(Vector3::Distance(barrel->localPosition(), rest), 1e-6f) << "the seat is empty";

  // Seated, the gunner's shot kicks the seat camera's frustum and the barrel by the rig's spring.
  ASSERT_TRUE(actor->EnterSeat(gunner, false));
  Frames(90);  // the spring settles and the cannon is ready
  Weapon* cannon = gunner->activeWeapon.get();
  ASSERT_NE(cannon, nullptr);
  const int loaded = cannon->ammo;
  ASSERT_GT(loaded, 0);
  InputSimulator::PressMouseButton(0);
  Frames(1);
  InputSimulator::ReleaseMouseButton(0);
  bool kicked = false;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    const Vector3 s = rig->GetSpringLocalPosition();
    const float height = static_cast<float>(Screen::height());
    const Vector2 o = Vector2(s.x + recoil->zAxis.x * s.z, s.y + recoil->zAxis.y * s.z) * (recoil->weight * height);
    if (o.magnitude() < 0.5f) continue;
    kicked = true;
    ExpectShiftedBy(recoil->projectionMatrix, o);
    BackgroundCamera* background = BackgroundCamera::instance.get();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->hasProjection);
    ExpectShiftedBy(background->projection, o);
    EXPECT_LT(Vector3::Distance(barrel->localPosition(), rest + s), 1e-5f);
  }
  EXPECT_LT(cannon->ammo, loaded) << "the cannon fired";
  EXPECT_TRUE(kicked) << "the shot moved the rig's spring by at least half a pixel";

  // A bot in the seat: the player's recoil no longer moves the barrel.
  actor->LeaveSeat(false);
  Frames(120);
  Actor* bot = nullptr;
  for (Actor* a : ActorManager::AliveActors())
    if (a != actor && !a->seat) bot = a;
  ASSERT_NE(bot, nullptr);
  ASSERT_TRUE(bot->EnterSeat(gunner, false));
  const Vector3 before = barrel->localPosition();
  rig->ApplyRecoil(Vector3(0.4f, 0.3f, -1.0f), false);
  Frames(2);
  EXPECT_LT(Vector3::Distance(barrel->localPosition(), before), 1e-6f) << "a bot holds the seat";
}

TEST_F(PlacedCamerasTest, TheBombSightLooksWhereTheBombComesDown) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  // A bomber held still 100 m over the ground beside the player.
  Vector3 at = actor->Position() + actor->transform()->right() * 30.0f;
  at.y = GroundBelow(at) + 100.0f;
  Vehicle* bomber = Place("Bomber Plane", at);
  ASSERT_NE(bomber, nullptr);
  Seat* bombardier = bomber->seats[1].get();
  ASSERT_NE(bombardier, nullptr);
  Camera* sight = bombardier->camera.get();
  ASSERT_NE(sight, nullptr) << "the bombardier looks through his own sight";
  BombCamera* bombCamera = sight->GetComponent<BombCamera>();
  ASSERT_NE(bombCamera, nullptr);
  ASSERT_NE(bombCamera->weapon.get(), nullptr) << "the sight knows the bomb bay";
  ASSERT_NE(sight->GetComponent<CameraAutoClippingPlanes>(), nullptr);

  ASSERT_TRUE(actor->EnterSeat(bombardier, false));
  Frames(40);  // the 32-frame height filter is full
  ASSERT_TRUE(sight->enabled());
  // Standing still, the bomb falls straight down: the sight looks straight down.
  const Vector3 eye = sight->transform()->position();
  EXPECT_LT(Vector3::Angle(sight->transform()->forward(), Vector3::down()), 0.5f);
  RaycastHit ground;
  ASSERT_TRUE(Physics::Raycast(eye, Vector3::down(), ground, 1000.0f, 1));
  const float h = eye.y - ground.point.y;
  EXPECT_GT(h, 95.0f);
  // The far plane comes in to the ground the sight sees (the farthest of its rays, the corners).
  EXPECT_GE(sight->farClipPlane, h - 0.01f);
  EXPECT_LT(sight->farClipPlane, h * 1.5f);

  // A bomb dropped now lands under the sight, give or take the bay's place behind the nose and
  // its spread.
  Weapon* bay = bombardier->activeWeapon.get();
  ASSERT_EQ(bay, bombCamera->weapon.get());
  InputSimulator::PressMouseButton(0);
  Frames(1);
  InputSimulator::ReleaseMouseButton(0);
  Rocket* bomb = nullptr;
  for (Rocket* r : FindObjectsOfType<Rocket>())
    if (r->enabled() && r->source.get() == actor) bomb = r;
  ASSERT_NE(bomb, nullptr) << "the bay released a bomb";
  Vector3 last = bomb->transform()->position();
  for (int i = 0; i < 600 && bomb && bomb->enabled(); ++i) {
    last = bomb->transform()->position();
    Frames(1);
  }
  ASSERT_FALSE(bomb && bomb->enabled()) << "the bomb came down";
  const Vector3 aimed = ground.point;
  const Vector3 bayPlace = bay->transform()->position();
  const float offset = Vector2(bayPlace.x - eye.x, bayPlace.z - eye.z).magnitude();
  // The bay's spread (radians) scatters the bomb over the fall's height.
  const float scatter = 2.0f * bay->configuration.spread * h;
  EXPECT_LT(Vector2(last.x - aimed.x, last.z - aimed.z).magnitude(), offset + scatter + 1.0f);
  EXPECT_LT(std::abs(last.y - aimed.y), 3.0f);

  // Turned to the empty sky (the bomb sight's aiming held off), the far plane drops to 5 m.
  bombCamera->SetEnabled(false);
  sight->transform()->SetRotation(Quaternion::LookRotation(Vector3::up(), Vector3::forward()));
  Frames(8);
  EXPECT_FLOAT_EQ(sight->farClipPlane, CameraAutoClippingPlanes::MIN_FAR_PLANE);
  EXPECT_FLOAT_EQ(CameraAutoClippingPlanes::MIN_FAR_PLANE, 5.0f);
}

}  // namespace
}  // namespace fp::test
