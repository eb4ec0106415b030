/*
 * Awake records the rest pose, and LateUpdate places the transform at that pose plus the weighted
 * springs.
 */
#include "player/player_recoil_transform.h"

#include "engine/object/transform.h"
#include "player/player_fp_parent.h"
#include "player/player_recoil_camera.h"

namespace fp {

void PlayerRecoilTransform::Awake() {
  restLocalPosition = transform()->localPosition();
  restLocalEuler = transform()->localEulerAngles();
}

void PlayerRecoilTransform::LateUpdate() {
  PlayerFpParent* rig = PlayerFpParent::instance.get();
  if (!rig || !PlayerRecoilCamera::FollowsPlayer(activePlayerSeat)) return;
  // Built from the rest pose each time, so recoil never accumulates; a weight of 0 holds that axis
  // at rest.
  transform()->SetLocalPosition(restLocalPosition + Vector3::Scale(rig->GetSpringLocalPosition(), positionWeight));
  transform()->SetLocalEulerAngles(restLocalEuler + Vector3::Scale(rig->GetSpringLocalEuler(applyCameraKick), rotationWeight));
}

}  // namespace fp
