#include "player/player_components.h"

#include "engine/object/component_registry.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "vehicles/seat.h"
#include "player/camera_followers.h"
#include "player/camera_utilities.h"
#include "player/first_person_controller.h"
#include "player/player_fp_parent.h"
#include "player/player_recoil_camera.h"
#include "player/player_recoil_transform.h"
#include "player/observer_camera.h"
#include "player/vehicle_cameras.h"

namespace fp {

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
