#pragma once
// The tank's gun: a seat weapon that turns the tower through the tower joint's target rotation
// and raises the cannon through the cannon hinge's spring target, each at most MAX_AIM_STEP
// degrees per frame and the cannon within its hinge limits; every shot kicks the hull. Once the
// tower joint is gone (the wreck exploded) it no longer turns.
#include "engine/math/vector2.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "vehicles/mounted_weapon.h"

namespace fp {

class TankTurret : public MountedWeapon {
 public:
  static constexpr float MAX_AIM_STEP = 5.0f;
  // Gain from the AI's facing error (muzzle-local direction) to degrees per frame.
  static constexpr float AI_AIM_GAIN = 3.0f;

  template <class V>
  void Reflect(V& v) {
    MountedWeapon::Reflect(v);
    v("sensitivityX", sensitivityX);
    v("sensitivityY", sensitivityY);
    v("towerJoint", towerJoint);
    v("cannonJoint", cannonJoint);
    v("cannonRenderer", cannonRenderer);
  }

  void Awake() override;
  void Update() override;
  Projectile* SpawnProjectile(const Vector3& direction, const Vector3& origin) override;

  // This frame's (yaw delta, pitch delta) in degrees.
  Vector2 AimInput();
  // One frame of aiming by the given pair.
  void Aim(const Vector2& delta);

  float sensitivityX = 1.0f;
  float sensitivityY = 1.0f;
  Ref<ConfigurableJoint> towerJoint;
  Ref<HingeJoint> cannonJoint;
  Ref<Renderer> cannonRenderer;
  Ref<Rigidbody> hullBody;
};

}  // namespace fp
