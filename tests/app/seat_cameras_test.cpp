// The vehicle templates' seat cameras in the island match: the tank's enclosed seats show their
// own camera when the player sits down, the touch third-person button turns every driver's seat to
// its camera behind the vehicle and back, and leaving gives the player his own camera again.
#include <gtest/gtest.h>

#include "engine/input/input.h"

#include "core/options.h"
#include "engine/object/template_library.h"
#include "island_play_fixture.h"
#include "player/first_person_camera_look.h"
#include "player/input_tps.h"
#include "player/third_person_camera_look.h"
#include "player/vehicle_fov.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {
namespace {

class SeatCamerasTest : public IslandPlayTest {
 protected:
  // A vehicle of the template, parked 12 m to the player's side, its seats ready.
  Vehicle* Park(const char* name) {
    GameObject* prefab = TemplateLibrary::Find(name);
    EXPECT_NE(prefab, nullptr) << name;
    if (!prefab) return nullptr;
    const Vector3 at = player->actor->Position() + player->actor->transform()->right() * 12.0f + Vector3(0, 1.0f, 0);
    GameObject* go = Instantiate(prefab, at, Quaternion::identity());
    go->SetActive(true);
    Frames(2);
    return go->GetComponent<Vehicle>();
  }
  // The player's touch third-person button, pressed for one frame.
  void PressThirdPersonButton() {
    if (!InputTps::ins) GameObject::Create("Tps Button")->AddComponent<InputTps>();
    InputTps::ins->PointerDown();
    Frames(1);
  }
  FpsActorController* player = nullptr;
};

TEST_F(SeatCamerasTest, TheTanksSeatsShowTheirOwnCamerasAndTheDriversViewToggles) {
  player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  Vehicle* tank = Park("Tank");
  ASSERT_NE(tank, nullptr);
  Seat* driver = tank->seats[0].get();
  ASSERT_TRUE(driver && driver->camera && driver->thirdPersonCamera);
  Camera* own = driver->camera.get();
  Camera* behind = driver->thirdPersonCamera.get();
  ASSERT_NE(own->GetComponent<FirstPersonCameraLook>(), nullptr);
  ASSERT_NE(behind->GetComponent<ThirdPersonCameraLook>(), nullptr);
  EXPECT_FALSE(own->enabled()) << "off until the player sits down";
  EXPECT_FALSE(behind->enabled());
  // Both take the options' vehicle field of view, and see as far as the draw distance.
  for (Camera* c : {own, behind}) {
    EXPECT_FLOAT_EQ(c->fieldOfView, Options::GetSlider(OptionSlider::Id::VehicleFov));
    EXPECT_GE(c->farClipPlane, Options::maxDrawDistance);
  }

  ASSERT_TRUE(actor->EnterSeat(driver, false));
  Frames(1);
  EXPECT_EQ(player->overrideCamera.get(), own) << "the seat's camera is the player's view";
  EXPECT_EQ(player->GetActiveCamera(), own);
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(player->fpCamera->enabled());
  // The seat camera takes the player's look.
  const Quaternion look = player->fpCamera->transform()->rotation();
  EXPECT_LT(Quaternion::Angle(own->transform()->rotation(), look), 2.0f);

  PressThirdPersonButton();
  EXPECT_EQ(player->overrideCamera.get(), behind) << "the button turns to the camera behind";
  EXPECT_TRUE(behind->enabled());
  EXPECT_FALSE(own->enabled());
  // It stands 6.9 m from the seat (its offset (0, 2.2, -6.5)), give or take its bob.
  ThirdPersonCameraLook* bob = behind->GetComponent<ThirdPersonCameraLook>();
  ASSERT_NE(bob, nullptr);
  EXPECT_NEAR(bob->offset.magnitude(), Vector3(0, 2.2f, -6.5f).magnitude(), 1e-3f);
  EXPECT_NEAR(Vector3::Distance(behind->transform()->position(), driver->transform()->position()),
              bob->offset.magnitude(), 5.0f * bob->bobScale + 0.01f);
  PressThirdPersonButton();
  EXPECT_EQ(player->overrideCamera.get(), own) << "and back to the seat's own";
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(behind->enabled());

  actor->LeaveSeat(false);
  Frames(1);
  EXPECT_EQ(player->overrideCamera.get(), nullptr) << "out of the tank, the player's own camera";
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(player->fpCamera->enabled());
}

TEST_F(SeatCamerasTest, AJeepDriverKeepsHisOwnViewUntilHeTurnsToTheCameraBehind) {
  player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  Vehicle* jeep = Park("Jeep");
  ASSERT_NE(jeep, nullptr);
  Seat* driver = jeep->seats[0].get();
  ASSERT_TRUE(driver && !driver->camera && driver->thirdPersonCamera);
  ASSERT_TRUE(actor->EnterSeat(driver, false));
  Frames(1);
  EXPECT_EQ(player->overrideCamera.get(), nullptr) << "an open seat without a camera: the player's own";
  EXPECT_TRUE(player->fpCamera->enabled());
  PressThirdPersonButton();
  EXPECT_EQ(player->overrideCamera.get(), driver->thirdPersonCamera.get());
  EXPECT_FALSE(player->fpCamera->enabled());
  PressThirdPersonButton();
  EXPECT_EQ(player->overrideCamera.get(), nullptr) << "back to the player's own camera";
  EXPECT_FALSE(driver->thirdPersonCamera->enabled());
  EXPECT_TRUE(player->fpCamera->enabled());
  // On a keyboard the third-person key (V by default) does the same.
  InputSimulator::PressKey(KeyCode::V);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::V);
  EXPECT_EQ(player->overrideCamera.get(), driver->thirdPersonCamera.get()) << "V turns to the camera behind";
  Frames(1);
  EXPECT_EQ(player->overrideCamera.get(), driver->thirdPersonCamera.get()) << "a held or released key flips it once";
  InputSimulator::PressKey(KeyCode::V);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::V);
  EXPECT_EQ(player->overrideCamera.get(), nullptr) << "and back";
}

}  // namespace
}  // namespace fp
