#pragma once
// Lets a transform (a mounted weapon, a HUD element) follow the rig's position spring and
// rotation spring, with a weight per axis.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Seat;

class PlayerRecoilTransform : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("activePlayerSeat", activePlayerSeat);
    v("positionWeight", positionWeight);
    v("rotationWeight", rotationWeight);
    v("applyCameraKick", applyCameraKick);
  }

  void Awake() override;
  void LateUpdate() override;

  // The seat whose player this follows (the same test as the recoil camera's); unset: always the
  // player's.
  Ref<Seat> activePlayerSeat;
  Vector3 positionWeight{1, 1, 1};
  Vector3 rotationWeight{1, 1, 1};
  bool applyCameraKick = false;
  Vector3 restLocalPosition, restLocalEuler;
};

}  // namespace fp
