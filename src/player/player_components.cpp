/*
 * Ties each listed component type to a name string, with one Register call per type. The long
 * include list belongs to this: the types are template arguments here, so their headers come in
 * together with the calls.
 */
#include "player/player_components.h"

#include "engine/object/component_registry.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "player/background_camera.h"
#include "player/bomb_camera.h"
#include "player/camera_auto_clipping_planes.h"
#include "player/camera_fov_driver.h"
#include "player/camera_sway.h"
#include "player/copy_camera_fov.h"
#include "player/first_person_camera_look.h"
#include "player/first_person_controller.h"
#include "player/first_person_controller_input.h"
#include "player/follow_main_camera.h"
#include "player/look_at_camera.h"
#include "player/mimic_camera.h"
#include "player/observer_camera.h"
#include "player/parent_to_main_camera.h"
#include "player/player_fp_parent.h"
#include "player/player_recoil_camera.h"
#include "player/player_recoil_transform.h"
#include "player/test_disable_fps_player_hand.h"
#include "player/third_person_camera_look.h"
#include "player/vehicle_fov.h"
#include "vehicles/seat.h"

namespace fp {

// Each string equals its class name, but nothing links the two: renaming a class leaves the
// registered name as it was, and whatever looks the component up by that string depends on the
// text. A new component type needs both its include and its own line here. The names are unique
// within the list.
void RegisterPlayerComponents() {
  ComponentRegistry::Register<FirstPersonController>("FirstPersonController");
  ComponentRegistry::Register<FirstPersonControllerInput>("FirstPersonControllerInput");
  ComponentRegistry::Register<PlayerFpParent>("PlayerFpParent");
  ComponentRegistry::Register<PlayerRecoilCamera>("PlayerRecoilCamera");
  ComponentRegistry::Register<PlayerRecoilTransform>("PlayerRecoilTransform");
  ComponentRegistry::Register<SpectatorCamera>("SpectatorCamera");
  ComponentRegistry::Register<ThirdPersonCameraLook>("ThirdPersonCameraLook");
  ComponentRegistry::Register<FirstPersonCameraLook>("FirstPersonCameraLook");
  ComponentRegistry::Register<BombCamera>("BombCamera");
  ComponentRegistry::Register<VehicleFov>("VehicleFov");
  ComponentRegistry::Register<CameraAutoClippingPlanes>("CameraAutoClippingPlanes");
  ComponentRegistry::Register<ParentToMainCamera>("ParentToMainCamera");
  ComponentRegistry::Register<MimicCamera>("MimicCamera");
  ComponentRegistry::Register<CameraSway>("CameraSway");
  ComponentRegistry::Register<LookAtCamera>("LookAtCamera");
  ComponentRegistry::Register<BackgroundCamera>("BackgroundCamera");
  ComponentRegistry::Register<FollowMainCamera>("FollowMainCamera");
  ComponentRegistry::Register<CopyCameraFov>("CopyCameraFov");
  ComponentRegistry::Register<CameraFovDriver>("CameraFovDriver");
  ComponentRegistry::Register<TestDisableFpsPlayerHand>("TestDisableFpsPlayerHand");
}

}  // namespace fp
