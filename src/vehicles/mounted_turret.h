#pragma once
// A mounted weapon on a bearing joint (yaw about its local Y) and a pitch joint (about its local
// X, normally a child of the bearing) that follow the user's aim within optional clamps. The AI's
// correction is proportional to its aim error, the player's to the frame's aim drag; either is cut
// to MAX_AIM_DELTA degrees per frame.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "vehicles/mounted_weapon.h"
#include "vehicles/turret_clamp.h"

namespace fp {

class MountedTurret : public MountedWeapon {
 public:
  using Clamp = TurretClamp;
  static constexpr float MAX_AIM_DELTA = 10.0f;
  // Gain from the AI's facing error (muzzle-local direction) to degrees per frame.
  static constexpr float AI_AIM_GAIN = 5.0f;

  template <class V>
  void Reflect(V& v) {
    MountedWeapon::Reflect(v);
    v("bearingTransform", bearingTransform);
    v("pitchTransform", pitchTransform);
    v("sensitivityX", sensitivityX);
    v("sensitivityY", sensitivityY);
    v("clampX", clampX);
    v("clampY", clampY);
  }

  void Awake() override;
  void Update() override;
  bool CanAimAt(const Vector3& point) const override;
  bool IsClampedTurret() const override { return clampX.enabled; }
  Vector3 GetClampedTurretRandomLookDirection() const override;

  // This frame's (yaw delta, pitch delta) in degrees.
  Vector2 AimInput() const;
  // One frame of aiming by the given pair (cut to MAX_AIM_DELTA, then clamped).
  void Aim(Vector2 delta);

  Ref<Transform> bearingTransform;
  Ref<Transform> pitchTransform;
  Ref<Transform> referenceTransform;
  Vector3 restMuzzleDirection = Vector3::forward();
  float sensitivityX = 1.0f;
  float sensitivityY = 1.0f;
  Clamp clampX;
  Clamp clampY;
};

// The frame a seat weapon turns against: the nearest rigid body among its ancestors, else the
// root of its hierarchy.
Transform* FindReferenceTransform(const Component& weapon);

}  // namespace fp
