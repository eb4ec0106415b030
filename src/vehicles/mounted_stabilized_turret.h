#pragma once
// A seat weapon whose aim is held in the world while the vehicle moves under it: the aim is a
// world rotation that the user's input turns, and every frame the bearing (yaw) and pitch joints
// are solved to point along it within the yaw clamp and a pitch clamp that notches can narrow
// around chosen bearings (where the barrel would meet the hull). After each frame the stored aim
// is where the barrel really points, so it never runs outside the limits. An optional spring
// adds lag and overshoot to the aim and an optional limit caps the turn rate.
#include <optional>
#include <vector>

#include "core/spring.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "vehicles/mounted_weapon.h"
#include "vehicles/turret_clamp.h"

namespace fp {

class MountedStabilizedTurret : public MountedWeapon {
 public:
  using Clamp = TurretClamp;
  struct ClampYNotch {
    enum class Type { AffectMin = 0, AffectMax = 1 };
    template <class V>
    void Reflect(V& v) {
      v("type", type);
      v("bearingAngle", bearingAngle);
      v("notchWidth", notchWidth);
      v("notchSlopeWidth", notchSlopeWidth);
      v("notchHeight", notchHeight);
    }
    Type type = Type::AffectMin;
    float bearingAngle = 0.0f, notchWidth = 0.0f, notchSlopeWidth = 0.0f, notchHeight = 0.0f;
  };

  static constexpr float AI_MAX_AIM_DELTA = 3.0f;
  static constexpr float AI_AIM_GAIN = 5.0f;
  static constexpr float RANDOM_LOOK_SPREAD = 0.5f;
  static constexpr int SPRING_ITERATIONS = 8;

  template <class V>
  void Reflect(V& v) {
    MountedWeapon::Reflect(v);
    v("bearingTransform", bearingTransform);
    v("pitchTransform", pitchTransform);
    v("sensitivityX", sensitivityX);
    v("sensitivityY", sensitivityY);
    v("clampX", clampX);
    v("clampY", clampY);
    v("clampNotch", clampNotch);
    v("useMaxTurnSpeed", useMaxTurnSpeed);
    v("maxTurnSpeed", maxTurnSpeed);
    v("useSpring", useSpring);
    v("springAmount", springAmount);
    v("springForce", springForce);
    v("springDrag", springDrag);
    v("springMaxOffset", springMaxOffset);
  }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Unholster() override;
  bool CanAimAt(const Vector3& point) const override;
  bool IsClampedTurret() const override { return clampX.enabled; }
  Vector3 GetClampedTurretRandomLookDirection() const override;

  // This frame's (yaw delta, pitch delta) in degrees.
  Vector2 AimInput() const;
  // Turns the stored aim by the pair (after the spring and the turn-rate cap), solves the joints
  // and takes the barrel's real rotation as the new aim.
  void Aim(Vector2 delta);
  void SolveJoints();
  // The pitch limits (lo, hi) at this bearing, the notches applied.
  Vector2 NotchedPitchLimits(float bearing) const;
  // The rotation the barrel starts from: along the first muzzle.
  Quaternion MuzzleRotation();

  Ref<Transform> bearingTransform, pitchTransform;
  Quaternion targetRotation = Quaternion::identity();
  float sensitivityX = 1.0f, sensitivityY = 1.0f;
  Clamp clampX, clampY;
  std::vector<ClampYNotch> clampNotch;
  bool useMaxTurnSpeed = false;
  float maxTurnSpeed = 100.0f;
  bool useSpring = false;
  float springAmount = 0.002f;
  float springForce = 30.0f;
  float springDrag = 5.0f;
  Vector2 springMaxOffset{0.1f, 0.1f};
  std::optional<Spring> aimSpring;
};

FP_REFLECT_ENUM(MountedStabilizedTurret::ClampYNotch::Type, AffectMin, AffectMax)

}  // namespace fp
