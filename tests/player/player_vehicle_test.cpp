// The player's soldier in vehicles and on ladders: the vehicle input vectors and their game-over
// values, the auto-hover, entering and leaving a seat with the camera root and the fields of view,
// the use key's ladder-first rule and cooldown, the damage indicator, and the seat cameras' bomb
// sight and far plane.
#include <gtest/gtest.h>

#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "frontend/ingame_ui.h"
#include "player/bomb_camera.h"
#include "player/camera_auto_clipping_planes.h"
#include "player/first_person_controller.h"
#include "player/player_fp_parent.h"
#include "player_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "vehicles/helicopter.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {
namespace {

// Records what the HUD is asked to show.
class RecordingHud : public IngameUi {
 public:
  // Keeps the latest ratio only; the second argument is ignored. Hiding the bar leaves the ratio
  // in place, so barShown has to be checked along with it.
  void ShowVehicleBar(float ratio, bool) override {
    barShown = true;
    barRatio = ratio;
  }
  void HideVehicleBar(bool) override { barShown = false; }
  // The two lists grow together, one entry per call, so an empty list proves that the indicator
  // was never asked for.
  void ShowDamageIndicator(float angle, bool directional) override {
    angles.push_back(angle);
    directionals.push_back(directional);
  }
  bool barShown = false;
  // Starts outside the range of a ratio, so a 1 read later must have come from a call.
  float barRatio = -1.0f;
  std::vector<float> angles;
  std::vector<bool> directionals;
};

class PlayerVehicleTest : public PlayerControllerTest {
 protected:
  void SetUp() override {
    PlayerControllerTest::SetUp();
    hud = GameObject::Create("HUD")->AddComponent<RecordingHud>();
  }
  // A vehicle 2 m ahead of the player with one seat whose box the view meets.
  template <class T = Vehicle>
  Seat* MakeSeat(Seat::Type type, const Vector3& at = Vector3(0, 0, 2.5f)) {
    GameObject* go = GameObject::Create("Test Vehicle");
    // Built inactive, and the seat is parented below it before it gets its Seat component, so the
    // parts come alive together once the type, the box and the seat list are set.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    Vehicle* v = go->AddComponent<T>();
    GameObject* s = GameObject::Create("Seat");
    s->transform()->SetParent(go->transform(), false);
    s->transform()->SetLocalPosition(Vector3(0, 1.0f, 0));
    // The use key looks for seats by what the view meets, so the box needs the seat layer.
    s->SetLayer(Seat::LAYER);
    auto* box = s->AddComponent<BoxCollider>();
    // Centred 1 m up, the box spans 0 to 2 m in height. At the default position its near face is
    // at 2.5 - 0.5 = 2 m.
    box->SetSize(Vector3(1, 2, 1));
    Seat* seat = s->AddComponent<Seat>();
    seat->type = type;
    v->seats.emplace_back(seat);
    go->SetActive(true);
    Frames(1);
    return seat;
  }
  Vector3 RootLocal() const { return player->fpCameraRoot->localPosition(); }
  RecordingHud* hud = nullptr;
};

TEST_F(PlayerVehicleTest, VehicleInputsFollowTheKeysAndHoldTheirGameOverValues) {
  struct Case {
    KeyCode key;
    Vector2 car;
    Vector4 heli, plane;
  };
  // Each row holds one key alone. W and S reach the second component of every vector and D and A
  // the first, so the last two stay 0 for these keys.
  const Case cases[] = {
      {KeyCode::W, {0, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}},
      {KeyCode::S, {0, -1}, {0, -1, 0, 0}, {0, -1, 0, 0}},
      {KeyCode::D, {-1, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}},  // steer and yaw are minus the key axis
      {KeyCode::A, {1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    Hold(c.key);
    Frames(1);
    EXPECT_EQ(player->CarInput(), c.car);
    EXPECT_EQ(player->BoatInput(), c.car);
    EXPECT_EQ(player->HelicopterInput(), c.heli);
    EXPECT_EQ(player->AirplaneInput(), c.plane);
    // Released for a whole frame, so that the next row starts from neutral input.
    Let(c.key);
    Frames(1);
  }
  Hold(KeyCode::W);
  Frames(1);
  // W is still held and no frame runs after the flag is set, so the getters take it into account
  // when they are called.
  GameManager::gameOver = true;
  EXPECT_EQ(player->CarInput(), Vector2::zero());
  EXPECT_EQ(player->BoatInput(), Vector2::zero());
  EXPECT_EQ(player->HelicopterInput(), Vector4(0, 1, 0, 0));
  // The last component is 0 for every key in the table above; the 0.2 comes with the end of the
  // game.
  EXPECT_EQ(player->AirplaneInput(), Vector4(0, 1, 0, 0.2f));
}

TEST_F(PlayerVehicleTest, AutoHoverDampsTheRatesAndLevelsAndAddsTwiceTheManualInput) {
  // Rates (1, 2, 3) rad/s, sinking 1 m/s, pitched 10 and rolled 350 degrees.
  const Vector4 hover = FpsActorController::AutoHoverInput(Vector3(1, 2, 3), -1.0f, Vector3(10, 0, 350));
  EXPECT_FLOAT_EQ(hover.x, -4.0f);
  EXPECT_FLOAT_EQ(hover.y, 0.35f);
  EXPECT_FLOAT_EQ(hover.z, 60.0f - 15.0f);  // d(350) = +10
  EXPECT_FLOAT_EQ(hover.w, -15.0f - 20.0f);  // d(10) = -10

  Seat* seat = MakeSeat(Seat::Type::FreelookUnarmed);
  ASSERT_TRUE(actor->EnterSeat(seat, true));
  Hold(KeyCode::H);  // the auto-hover key
  Frames(1);
  Let(KeyCode::H);
  EXPECT_TRUE(player->helicopterAutoHoverEnabled);
  Vehicle* v = seat->vehicle.get();
  // The expected value is computed from the vehicle's present motion instead of being written out,
  // so it holds even if the vehicle has settled a little.
  const Vector4 alone = FpsActorController::AutoHoverInput(v->LocalAngularVelocity(), v->LocalVelocity().y,
                                                           v->transform()->eulerAngles());
  EXPECT_EQ(player->HelicopterInput(), alone) << "no input: the hover vector alone";
  Hold(KeyCode::W);
  Frames(1);
  // W alone is (0, 1, 0, 0) and is added doubled. The comparison reuses the vector from a frame
  // earlier, so it needs the vehicle to keep its motion and attitude over that frame.
  EXPECT_EQ(player->HelicopterInput(), alone + Vector4(0, 2, 0, 0));
  // Every seat change clears it.
  actor->LeaveSeat(false);
  EXPECT_FALSE(player->helicopterAutoHoverEnabled);
}

TEST_F(PlayerVehicleTest, EnteringASeatMovesTheCameraRootAndSetsTheFieldsOfViewLeavingRestoresThem) {
  // The rifle's 30 degrees are set before SetupWeaponFov reads them. They are the value that an
  // armed seat keeps and that leaving any seat has to bring back.
  Weapon* rifle = GiveWeapon();
  rifle->configuration.aimFov = 30.0f;
  actor->weapons[0] = rifle;
  actor->activeSlot = 0;
  player->SetupWeaponFov(rifle);
  PlayerFpParent* rig = player->fpParent.get();
  struct Case {
    bool helicopter;
    Seat::Type type;
    float baseFov, aimFov;
    bool locked, freeLookAiming;
  };
  // A base field of view of -1 stands for unchanged. The helicopter row sets 75 and 50, the other
  // unarmed seat changes only the aim value to 45, and the armed seat leaves the weapon's 30.
  const Case cases[] = {
      {true, Seat::Type::AlwaysLockedUnarmed, 75.0f, 50.0f, true, false},
      {false, Seat::Type::LockedAllowFreelookUnarmed, -1.0f, 45.0f, true, true},
      {false, Seat::Type::FreelookArmed, -1.0f, 30.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Seat* seat = c.helicopter ? MakeSeat<Helicopter>(c.type) : MakeSeat(c.type);
    // Taken before entering, since the rows with -1 compare against it.
    const float baseBefore = rig->baseFov;
    ASSERT_TRUE(actor->EnterSeat(seat, true));
    EXPECT_EQ(player->fpCameraRoot->parent(), seat->transform());
    EXPECT_EQ(RootLocal(), Vector3(0, 0.85f, 0.2f));
    EXPECT_FLOAT_EQ(player->cameraHeight, 0.85f);
    // The controller is off while the player sits and on again once out.
    EXPECT_FALSE(player->characterController->enabled());
    EXPECT_FLOAT_EQ(rig->baseFov, c.baseFov < 0 ? baseBefore : c.baseFov);
    EXPECT_FLOAT_EQ(rig->aimFov, c.aimFov);
    EXPECT_EQ(player->seatLookLocked, c.locked);
    EXPECT_EQ(player->seatFreeLookWhileAiming, c.freeLookAiming);
    EXPECT_EQ(rifle->gameObject()->activeSelf(), c.type == Seat::Type::FreelookArmed) << "hidden when unarmed";
    EXPECT_TRUE(hud->barShown);
    EXPECT_FLOAT_EQ(hud->barRatio, 1.0f);

    actor->LeaveSeat(false);
    EXPECT_EQ(player->fpCameraRoot->parent(), player->transform());
    // The height stays at 0.85 and only the 0.2 forward offset of the seat goes.
    EXPECT_EQ(RootLocal(), Vector3(0, 0.85f, 0));
    EXPECT_TRUE(player->characterController->enabled());
    EXPECT_FALSE(player->seatLookLocked);
    EXPECT_FLOAT_EQ(rig->aimFov, 30.0f) << "the weapon's aim field of view again";
    EXPECT_TRUE(rifle->gameObject()->activeSelf());
    EXPECT_FALSE(hud->barShown);
    // Each row builds its vehicle at the same place, so the old one has to go before the next is
    // made.
    seat->vehicle->gameObject()->SetActive(false);
    Frames(70);  // the seat exit cooldown
  }
}

TEST_F(PlayerVehicleTest, UseEntersTheSeatInViewOnceAndTheCooldownStopsAnImmediateExit) {
  Seat* seat = MakeSeat(Seat::Type::FreelookArmed);
  Hold(KeyCode::E);
  Frames(2);  // the bindings see the key, then the controller
  EXPECT_EQ(actor->seat.get(), seat);
  Frames(30);  // still held: the 1 s cooldown keeps the player in
  EXPECT_EQ(actor->seat.get(), seat);
  // Together with the 30 before, these frames pass the 1 s cooldown. The key is still down, so
  // leaving needs no new press; leaving starts the cooldown again, which keeps the held key from
  // putting the player straight back in.
  Frames(35);
  EXPECT_EQ(actor->seat.get(), nullptr) << "held past the cooldown, the player gets out";
  Let(KeyCode::E);
  Frames(1);
  // Disallowed exits keep the player in.
  Frames(70);
  ASSERT_TRUE(actor->EnterSeat(seat, true));
  player->allowExitVehicle = false;
  Hold(KeyCode::E);
  // 90 frames outlast the cooldown, so only allowExitVehicle keeps the player in.
  Frames(90);
  EXPECT_EQ(actor->seat.get(), seat);
}

TEST_F(PlayerVehicleTest, ALadderWithinThreeMetresWinsOverTheSeatInView) {
  // The ladder enters itself in this registry's list, so the registry is made first.
  ActorManager* registry = test::MakeRegistry();
  MakeSeat(Seat::Type::FreelookArmed);
  GameObject* go = GameObject::Create("Ladder");
  // 2 m to the side: inside the 3 m reach though out of the line of view, while the seat stands
  // straight ahead. Both could be used, and the ladder is taken.
  go->transform()->SetPosition(Vector3(2.0f, 0, 0));
  Ladder* ladder = go->AddComponent<Ladder>();
  ladder->height = 5.0f;
  Frames(40);  // the ladder registers itself
  ASSERT_EQ(registry->ladders.size(), 1u);
  Hold(KeyCode::E);
  Frames(1);
  EXPECT_EQ(actor->ladder.get(), ladder);
  EXPECT_EQ(actor->seat.get(), nullptr);
  EXPECT_EQ(player->fpCameraRoot->parent(), actor->transform());
  // On a ladder the root hangs from the actor, 1.6 m up and half a metre back.
  EXPECT_EQ(RootLocal(), Vector3(0, 1.6f, -0.5f));
  Let(KeyCode::E);
  // The wait outlasts the cooldown that mounting started; without it the second press would do
  // nothing.
  Frames(70);
  Hold(KeyCode::E);
  Frames(1);
  EXPECT_EQ(actor->ladder.get(), nullptr) << "use again after the cooldown: off the ladder";
  Let(KeyCode::E);

  // Farther than 3 m the seat in view is taken.
  go->transform()->SetPosition(Vector3(3.5f, 0, 0));
  // Climbing may have moved the player. Back at the origin and facing ahead, the ladder is 3.5 m
  // away and the seat is in view again.
  player->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
  Frames(70);
  Hold(KeyCode::E);
  Frames(1);
  EXPECT_EQ(actor->ladder.get(), nullptr);
  EXPECT_NE(actor->seat.get(), nullptr);
}

TEST_F(PlayerVehicleTest, TheVehicleDamageIndicatorShowsOnlyAboveFiveFromASource) {
  Seat* seat = MakeSeat(Seat::Type::FreelookArmed);
  ASSERT_TRUE(actor->EnterSeat(seat, true));
  Actor* source = SpawnSoldier("Soldier Vorn", Vector3(20, 0, 2.5f));
  // Exactly 5 is not enough, the limit is strict. The next call has plenty of damage but no
  // source, and that shows nothing either.
  player->OnVehicleWasDamaged(source, 5.0f);
  player->OnVehicleWasDamaged(nullptr, 50.0f);
  EXPECT_TRUE(hud->angles.empty());
  player->OnVehicleWasDamaged(source, 6.0f);
  ASSERT_EQ(hud->angles.size(), 1u);
  EXPECT_FALSE(hud->directionals[0]);
  // Table of the angle from the direction in the camera's space: ahead 0, right -90, behind -180.
  EXPECT_FLOAT_EQ(FpsActorController::DamageIndicatorAngle(Vector3(0, 0, 1)), 0.0f);
  EXPECT_FLOAT_EQ(FpsActorController::DamageIndicatorAngle(Vector3(1, 0, 0)), -90.0f);
  EXPECT_FLOAT_EQ(FpsActorController::DamageIndicatorAngle(Vector3(-1, 0, 0)), 90.0f);
  EXPECT_NEAR(FpsActorController::DamageIndicatorAngle(Vector3(0, 0, -1)), -180.0f, 1e-4f);
}

TEST(BombCamera, FallTimeAndTargetStraightDownWhenStillAndAheadWhenFlying) {
  const float g = -9.81f;
  // Still, 100 m up: t = sqrt(2h / -g), straight below.
  EXPECT_NEAR(BombCamera::FallTime(Vector3::zero(), 100.0f, g), std::sqrt(200.0f / 9.81f), 1e-4f);
  EXPECT_EQ(BombCamera::Target(Vector3(5, 100, 7), Vector3::zero(), 100.0f, g), Vector3(5, 0, 7));
  // Flying level at 50 m/s: the point lies t * 50 ahead; a climb lengthens the fall.
  const float t = BombCamera::FallTime(Vector3(0, 0, 50), 100.0f, g);
  // Level flight leaves the fall time at 4.52 s, so the point lies about 226 m ahead.
  EXPECT_NEAR(BombCamera::Target(Vector3(0, 100, 0), Vector3(0, 0, 50), 100.0f, g).z, 50.0f * t, 1e-3f);
  // Climbing at 10 m/s the bomb first rises: (10 + sqrt(100 + 2 x 9.81 x 100)) / 9.81 is about
  // 5.65 s.
  EXPECT_GT(BombCamera::FallTime(Vector3(0, 10, 0), 100.0f, g), t);
}

class CameraClipping : public test::SoldierTest {};

TEST_F(CameraClipping, TheFarPlaneFollowsTheFarthestHitAndKeepsAtLeastFive) {
  GameObject* go = GameObject::Create("Camera");
  Camera* cam = go->AddComponent<Camera>();
  auto* clip = go->AddComponent<CameraAutoClippingPlanes>();
  // A negative pitch looks up and a positive one down. With nothing to hit, the plane falls to its
  // lower limit of 5.
  go->transform()->SetRotation(Quaternion::Euler(-80, 0, 0));  // the empty sky
  Engine::RunFrames(1, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 5.0f);
  FlatGround(-30.0f);
  // Brings the new ground into the physics scene before the rays are cast; otherwise they could
  // miss it.
  Physics::SyncTransforms();
  go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // straight down at the ground 30 m below
  // Measured directly, without running a frame. The test fixes bounds, not a value: at least as
  // far as the ground, yet under 2000.
  EXPECT_GE(clip->MeasureFarPlane(*cam), 30.0f);
  EXPECT_LT(clip->MeasureFarPlane(*cam), 2000.0f);
}

}  // namespace
}  // namespace fp
